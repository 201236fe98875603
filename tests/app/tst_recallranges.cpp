// The ranges a recalled file is checked against are the pages' own: a block with every
// field anywhere in its range, at either end included, is shown by every page without a
// value clamped, so the model still holds it afterwards and the next Save writes it again.

#include "mainview.h"

#include "communicationthread.h"
#include "fontsubstitutions.h"
#include "model.h"
#include "parameterblock.h"

#include "../parameterblocks.h"
#include "../threadlog.h"

#include <QLoggingCategory>
#include <QtTest>

#include <memory>

class TestRecallRanges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        logOtherThreadsToStderr();
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        installFontSubstitutions();
        initDataModel();
        view = std::make_unique<MainView>();
    }
    void cleanupTestCase()
    {
        view.reset();
        CommunicationThread::shutdown();
    }

    void pagesKeepWhatIsInRange_data()
    {
        constexpr int kEffectModeOffset = 170;
        QByteArray highestEcho = highestParameterBlock();
        highestEcho[kEffectModeOffset] = 0;
        QByteArray lowestReverb = lowestParameterBlock();
        lowestReverb[kEffectModeOffset] = 4;
        QTest::addColumn<QByteArray>("block");
        QTest::newRow("lowest, echo + echo") << lowestParameterBlock();
        QTest::newRow("lowest, echo + reverb") << lowestReverb;
        QTest::newRow("highest, echo + echo") << highestEcho;
        QTest::newRow("highest, echo + reverb") << highestParameterBlock();
        for (quint32 seed = 1; seed <= 10; ++seed)
            QTest::newRow(qPrintable(QString("random %1").arg(seed))) << randomValidParameterBlock(seed);
    }
    void pagesKeepWhatIsInRange()
    {
        QFETCH(QByteArray, block);
        parseParameterBlock(block);
        view->refreshPages();
        const QByteArray shown = buildParameterBlock();
        for (int offset = 0; offset < kParameterBlockSize; ++offset) {
            QVERIFY2(shown[offset] == block[offset], qPrintable(QString("offset %1: %2 in the file, %3 after the pages showed it")
                                                                 .arg(offset).arg(quint8(block[offset])).arg(quint8(shown[offset]))));
        }
    }

private:
    std::unique_ptr<MainView> view;
};

QTEST_MAIN(TestRecallRanges)
#include "tst_recallranges.moc"
