// The link's worker thread stops with the application, whichever way the program ends.

#include "communicationthread.h"

#include "ampsim.h"

#include "commands.h"
#include "../threadlog.h"

#include <QPointer>
#include <QtTest>

class TestLinkLifetime : public QObject
{
    Q_OBJECT

private:
    // A link connected to a simulator, with a frame in flight.
    static QPointer<CommunicationThread> busyLink(AmpSim &sim)
    {
        if (!sim.openPty())
            return nullptr;
        qputenv("AMP_SERIAL_PORTS", sim.portPath().toLocal8Bit());
        QPointer<CommunicationThread> link = CommunicationThread::instance();
        QMetaObject::invokeMethod(link, "init", Qt::QueuedConnection, Q_ARG(int, 1));
        if (!QTest::qWaitFor([&] { return link->connected.load(); }, 5000))
            return nullptr;
        const Command volume = settingCommand(Group::Music, Item::MusicVolume, 40);
        QMetaObject::invokeMethod(link, "Write", Qt::QueuedConnection, Q_ARG(QByteArray, volume.pattern),
                                  Q_ARG(QByteArray, volume.frame));
        return link;
    }

private slots:
    void initTestCase() { logOtherThreadsToStderr(); }
    void quitStopsTheLink()
    {
        AmpSim sim;
        QPointer<CommunicationThread> link = busyLink(sim);
        QVERIFY(link);
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec(); // aboutToQuit shuts the link down
        QVERIFY(link.isNull());
    }

    void explicitShutdownTwice()
    {
        AmpSim sim;
        QPointer<CommunicationThread> link = busyLink(sim);
        QVERIFY(link);
        CommunicationThread::shutdown();
        CommunicationThread::shutdown();
        QVERIFY(link.isNull());
    }

    // Left running on purpose: the application object's destruction must stop it, and the
    // test program must still exit cleanly (the sanitizer run checks that too).
    void leftRunningAtExit()
    {
        // Outlives the test; silent, so the frame is still in flight at exit.
        SimOptions silent;
        silent.silent = true;
        static AmpSim *sim = new AmpSim(silent);
        QVERIFY(busyLink(*sim));
        // The link traces each Write; that trace must land while the test logger still
        // exists, not after it is gone at exit.
        QVERIFY(QTest::qWaitFor([] { return !sim->frames().isEmpty(); }, 5000));
    }
};

QTEST_GUILESS_MAIN(TestLinkLifetime)
#include "tst_linklifetime.moc"
