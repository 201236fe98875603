#pragma once

#include "levelmeter.h"

// A level meter with one wide bar, showing the left level, under a caption of its own.
class OneVumeter : public LevelMeter
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit OneVumeter(QWidget *parent = nullptr);

    QString text() const { return m_text; }

public slots:
    // Shown from the next repaint on.
    void setText(const QString &text);

protected:
    QVector<Bar> bars() const override;

private:
    QString m_text = QStringLiteral("Text");
};
