#pragma once

#include <QString>

// The user's settings between runs, in the "config" group of an INI file.
inline const QString kUserIniPath = QStringLiteral("./translations/user.ini");
inline const QString kLanguageKey = QStringLiteral("language");

// False when path or key is empty, or when the file could not be written.
bool writeConfigValue(const QString &iniPath, const QString &key, const QString &value);
// Sets value to the entry (empty when missing); false only when path or key is empty.
bool readConfigValue(const QString &iniPath, const QString &key, QString &value);
