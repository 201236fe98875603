#pragma once

// Shared by the page tests: expected frames, driving controls with real events,
// switching the language, and the fixture of the channel page tests.

#include "chartview.h"
#include "hslider.h"
#include "model.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTranslator>
#include <QtTest>

#include <initializer_list>

namespace pagetest {

// A frame as the device takes it: header, length, the payload, and the sum of the payload.
inline QByteArray frame(std::initializer_list<int> payloadWithoutSum)
{
    QByteArray payload;
    int sum = 0;
    for (int b : payloadWithoutSum) {
        payload.append(char(b));
        sum += b & 0xFF;
    }
    payload.append(char(sum & 0xFF));
    return QByteArray::fromHex("A56733313130") + char(payload.size()) + payload;
}

// A single-value frame: length 4, group, item, value, sum.
inline QByteArray frame(int group, int item, int value)
{
    return frame({group, item, value});
}

inline QByteArray pattern(int group, int item)
{
    return QByteArray::fromHex("3582") + char(group) + char(item);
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

// Keyboard focus and focus events need an active window.
inline bool showActive(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

inline bool showPage(QWidget *page)
{
    page->resize(885, 190);
    return showActive(page);
}

// Replaces the box's text by typing, then presses Return.
inline void typeInto(QLineEdit *box, const QString &text, Qt::FocusReason reason = Qt::OtherFocusReason)
{
    box->setFocus(reason);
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

inline void sendWheel(QWidget *w, int delta)
{
    const QPoint pos = w->rect().center();
    QWheelEvent event(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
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

// The fixture of a channel page test: the page shown and filled from the model, with a spy
// on what it sends, and, for a page that moves a chart, a stand-in EQ curve. QTest finds
// init() and cleanup() among the test's own slots only, so those call openPage() and
// closePage().
template <class Page>
class ChannelPageTest : public QObject
{
protected:
    // Before openPage(): the channel's curve the page will move.
    void addChart(int channel)
    {
        chart = new Chartview;
        chartChannel = channel;
        g_charts[channel] = chart;
    }

    // After the test has set the model.
    bool openPage()
    {
        page = new Page(nullptr);
        if (!showPage(page))
            return false;
        page->refreshFromModel();
        spy = new QSignalSpy(page, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
        return true;
    }

    void closePage()
    {
        delete spy;
        spy = nullptr;
        delete page;
        page = nullptr;
        if (chart) {
            g_charts[chartChannel] = nullptr;
            delete chart;
            chart = nullptr;
        }
    }

    template<typename T> T *child(const char *name) const
    {
        return page->template findChild<T *>(QLatin1String(name));
    }

    Chartview *chart = nullptr;
    Page *page = nullptr;
    QSignalSpy *spy = nullptr;

private:
    int chartChannel = 0;
};

} // namespace pagetest
