#pragma once

// Shared by the channel page tests: expected frames, driving controls with real events,
// and switching the language.

#include "hslider.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTranslator>
#include <QtTest>

namespace pagetest {

// A single-value frame as the device takes it: header, length 4, group, item, value, sum.
inline QByteArray frame(int group, int item, int value)
{
    QByteArray f = QByteArray::fromHex("A56733313130");
    for (int byte : {4, group, item, value & 0xFF, (group + item + (value & 0xFF)) & 0xFF})
        f.append(char(byte));
    return f;
}

inline QByteArray pattern(int group, int item)
{
    QByteArray p = QByteArray::fromHex("3582");
    p.append(char(group));
    p.append(char(item));
    return p;
}

inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// The frames a spy on CommunicationWrite caught, each checked to come with its pattern.
inline QList<QByteArray> frames(const QSignalSpy &spy)
{
    QList<QByteArray> list;
    for (const QList<QVariant> &args : spy) {
        const QByteArray f = args.at(1).toByteArray();
        const QByteArray p = args.at(0).toByteArray();
        if (f.size() != 11 || p != pattern(quint8(f.at(7)), quint8(f.at(8))))
            list.append(QByteArray("bad pattern ") + p.toHex() + " for " + f.toHex());
        else
            list.append(f);
    }
    return list;
}

// The value bytes of the frames caught.
inline QList<int> values(const QSignalSpy &spy)
{
    QList<int> list;
    for (const QByteArray &f : frames(spy))
        list.append(f.size() == 11 ? quint8(f.at(9)) : -1);
    return list;
}

inline bool showPage(QWidget *page)
{
    page->resize(885, 190);
    page->show();
    QApplication::setActiveWindow(page);
    return QTest::qWaitForWindowActive(page);
}

// Replaces the box's text by typing, then presses Return.
inline void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

inline void press(QWidget *w)
{
    const QPoint pos = w->rect().center();
    QMouseEvent event(QEvent::MouseButtonPress, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

inline void key(QWidget *w, Qt::Key k)
{
    w->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w, k);
}

inline QRect handleRect(QSlider *s)
{
    QStyleOptionSlider opt;
    opt.initFrom(s);
    opt.orientation = s->orientation();
    opt.minimum = s->minimum();
    opt.maximum = s->maximum();
    opt.sliderPosition = s->sliderPosition();
    opt.sliderValue = s->value();
    opt.singleStep = s->singleStep();
    opt.pageStep = s->pageStep();
    opt.upsideDown = s->invertedAppearance();
    opt.subControls = QStyle::SC_All;
    if (s->orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    return s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s);
}

// Presses the handle, moves it in steps to x and lets go.
inline void dragHandle(QSlider *s, int x)
{
    QPoint pos = handleRect(s).center();
    QMouseEvent down(QEvent::MouseButtonPress, pos, s->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(s, &down);
    const int steps = 8;
    const int from = pos.x();
    for (int i = 1; i <= steps; ++i) {
        pos.setX(from + (x - from) * i / steps);
        QMouseEvent move(QEvent::MouseMove, pos, s->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(s, &move);
    }
    QMouseEvent up(QEvent::MouseButtonRelease, pos, s->mapToGlobal(pos), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(s, &up);
}

// Installs the translation of a language (0 Chinese, 1 English) for the scope's life.
class Language
{
public:
    explicit Language(int language)
    {
        const bool loaded = translator.load(language == 0 ? QStringLiteral(":/language/ch.qm")
                                                          : QStringLiteral(":/language/en.qm"));
        if (loaded)
            QCoreApplication::installTranslator(&translator);
    }
    ~Language() { QCoreApplication::removeTranslator(&translator); }
    bool isLoaded() const { return !translator.isEmpty(); }

private:
    QTranslator translator;
};

} // namespace pagetest
