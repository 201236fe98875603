/*
 * Stores and fetches single string settings in the config group of an INI file, opening the file
 * anew on each call.
 */
#include "configfile.h"

#include <QSettings>

bool writeConfigValue(const QString &iniPath, const QString &key, const QString &value)
{
    if (iniPath.isEmpty() || key.isEmpty())
        return false;
    QSettings settings(iniPath, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("config"));
    settings.setValue(key, value);
    settings.endGroup();
    // Writes the file now, so that status() below reports a failed write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool readConfigValue(const QString &iniPath, const QString &key, QString &value)
{
    value.clear();
    if (iniPath.isEmpty() || key.isEmpty())
        return false;
    const QSettings settings(iniPath, QSettings::IniFormat);
    value = settings.value(QStringLiteral("config/") + key).toString();
    return true;
}
