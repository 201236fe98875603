// The re-send period: from the answer times measured, as TCP's retransmission timer.

#include "resendperiod.h"

#include <QtTest>

// Each data row is replayed into a fresh ResendPeriod, and only the period left after its last
// entry is compared.
class TestResendPeriod : public QObject
{
    Q_OBJECT

private slots:
    void period_data()
    {
        QTest::addColumn<QList<int>>("answerTimes"); // ms; -1 an expiry
        QTest::addColumn<int>("period");
        QTest::newRow("nothing measured yet") << QList<int>{} << 1000;
        // TCP's rule would give 40 + 4 x 20 = 120 after the first answer, so the 160 expected here
        // is the lower limit.
        QTest::newRow("a clean line keeps two read ticks") << QList<int>{40, 30, 50, 40} << 160;
        // 500 + 4 x 250 after the first answer.
        QTest::newRow("first answer after 500 ms") << QList<int>{500} << 1500;
        QTest::newRow("a steady slow device") << QVector<int>(40, 300).toList() << 380; // 300 + one read tick
        // Starting from the 160 floor, two expiries give 320 and then 640.
        QTest::newRow("expiries double it") << QList<int>{40, -1, -1} << 640;
        // The first answer gives 800 + 4 x 400 = 2400; doubling would pass 3000, where the period
        // stops.
        QTest::newRow("up to a ceiling") << QList<int>{800, -1, -1, -1} << 3000;
        QTest::newRow("a new answer time ends the backing off") << QList<int>{40, -1, -1, 40} << 160;
    }
    void period()
    {
        QFETCH(QList<int>, answerTimes);
        QFETCH(int, period);
        ResendPeriod resend;
        for (int ms : answerTimes) {
            if (ms < 0)
                resend.expired();
            else
                resend.measured(ms);
        }
        QCOMPARE(resend.ms(), period);
        // Whatever the row fed in, reset() must forget it all.
        resend.reset();
        QCOMPARE(resend.ms(), ResendPeriod::kInitialMs);
    }
};

QTEST_APPLESS_MAIN(TestResendPeriod)
#include "tst_resendperiod.moc"
