#pragma once

#include <QDebug>

// Debug traces carry the source position in 【】 brackets, then a tag and the data.
#define AMP_TRACE() (qDebug().noquote() << QStringLiteral("【%1:%2】").arg(QLatin1String(__FILE__)).arg(__LINE__))
