// The start with a face file that is no face: devices, a FIFO, a directory,
// a socket, a huge or changing file, one it may not read, and faces that
// pass every table check but draw nothing. Each gives the fallback face and
// the window, as a missing file does.
#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cstring>
#include <memory>

#include "tarnwell/application.h"
#include "tarnwell/face.h"
#include "tarnwell/facefile.h"

namespace {

// Well beyond any start, but not a hang: a hang never ends.
constexpr qint64 hangGuardMs = 20000;

QByteArray installedFace()
{
    QFile file(QString::fromLatin1(tarnwell::faceFile));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where the table `tag` starts in `face`, and its length; 0, 0 without it.
std::pair<qsizetype, qsizetype> table(const QByteArray &face, const char *tag)
{
    const auto u32 = [&face](qsizetype at) {
        return qFromBigEndian<quint32>(face.constData() + at);
    };
    const qsizetype count = qFromBigEndian<quint16>(face.constData() + 4);
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype record = 12 + 16 * k;
        if (face.mid(record, 4) == tag) {
            return {u32(record + 8), u32(record + 12)};
        }
    }
    return {0, 0};
}

bool write(const QString &path, const QByteArray &data)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(data) == data.size();
}

} // namespace

class FaceFileTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void notAFaceGivesTheFallbackAndTheWindow_data();
    void notAFaceGivesTheFallbackAndTheWindow();
    void unreadableFileIsPassedOver();
    void installedFaceServes();

  private:
    QString path(const char *name) const { return dir_.filePath(QLatin1String(name)); }

    QTemporaryDir dir_;
    QByteArray face_ = installedFace();
    int socket_ = -1;
};

void FaceFileTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    QVERIFY(QDir().mkdir(path("folder")));
    QCOMPARE(mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    // A socket bound in the file system: open() on it fails with ENXIO.
    socket_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QVERIFY(socket_ >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(path("socket"));
    QVERIFY(static_cast<std::size_t>(socketPath.size()) < sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.constData(),
                static_cast<std::size_t>(socketPath.size()));
    QCOMPARE(bind(socket_, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    QCOMPARE(listen(socket_, 1), 0);
    // 8 GiB of holes: its size alone says it is no face.
    {
        QFile sparse(path("sparse"));
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        QVERIFY(sparse.resize(qint64{8} << 30));
    }
    QVERIFY(write(path("empty"), {}));
    if (!face_.isEmpty()) {
        // The face, then zeros up to one byte past the bound.
        QByteArray large = face_;
        large.append(static_cast<qsizetype>(tarnwell::faceFileLimit) + 1 - face_.size(), '\0');
        QVERIFY(write(path("large"), large));
        // Cut inside EBLC, the strikes' index: Qt takes the face, and its
        // regular weight draws nothing.
        QVERIFY(write(path("cut-in-eblc"), face_.left(35008)));
        // Every glyph image blank: the tables all read, no glyph has ink.
        const auto [ebdt, length] = table(face_, "EBDT");
        QVERIFY(ebdt > 0 && length > 4);
        QByteArray blank = face_;
        blank.replace(ebdt + 4, length - 4, QByteArray(length - 4, '\0'));
        QVERIFY(write(path("blank-images"), blank));
    }
}

void FaceFileTest::cleanupTestCase()
{
    if (socket_ >= 0) {
        close(socket_);
    }
}

void FaceFileTest::notAFaceGivesTheFallbackAndTheWindow_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("needsFace"); // made from the installed face
    QTest::addColumn<bool>("read");      // its bytes are read, and then refused
    QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero") << false << false;
    QTest::newRow("/dev/urandom") << QStringLiteral("/dev/urandom") << false << false;
    QTest::newRow("/dev/full") << QStringLiteral("/dev/full") << false << false;
    QTest::newRow("FIFO with no writer") << path("fifo") << false << false;
    QTest::newRow("directory") << path("folder") << false << false;
    QTest::newRow("socket") << path("socket") << false << false;
    QTest::newRow("sparse 8 GiB file") << path("sparse") << false << false;
    QTest::newRow("empty file") << path("empty") << false << true;
    // Its size says 0, and reading it gives more: as a file that grows
    // between the look at its size and the read.
    QTest::newRow("file that grows while read")
        << QStringLiteral("/proc/self/status") << false << false;
    QTest::newRow("one byte over the bound") << path("large") << true << false;
    QTest::newRow("cut inside EBLC") << path("cut-in-eblc") << true << true;
    QTest::newRow("blank glyph images") << path("blank-images") << true << true;
}

// The program's own start with TARNWELL_FACE_FILE naming the file: the
// fallback face, the window shown, and both within the hang guard.
void FaceFileTest::notAFaceGivesTheFallbackAndTheWindow()
{
    QFETCH(QString, file);
    QFETCH(bool, needsFace);
    QFETCH(bool, read);
    if (needsFace && face_.isEmpty()) {
        QSKIP("the face file is not installed");
    }
    QCOMPARE(tarnwell::readFaceFile(file).has_value(), read);
    QVERIFY(!tarnwell::registerFace(file));
    qputenv("TARNWELL_FACE_FILE", QFile::encodeName(file));
    QElapsedTimer started;
    started.start();
    tarnwell::prepareApplication();
    const auto form = tarnwell::openMainWindow([] {});
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(started.elapsed() < hangGuardMs);
    for (const bool bold : {false, true}) {
        const QString family = QFontInfo(tarnwell::faceFont(bold)).family();
        QVERIFY2(!family.startsWith(QLatin1String("MS Sans Serif")), qPrintable(family));
    }
    QCOMPARE(tarnwell::boldOverhang(), 0);
}

// A copy of the face that its reader may not read, and a readable copy
// beside it, read as a user other than root where the test runs as root
// (root reads every file whatever its mode).
void FaceFileTest::unreadableFileIsPassedOver()
{
    if (face_.isEmpty()) {
        QSKIP("the face file is not installed");
    }
    const QString unreadable = path("unreadable");
    const QString readable = path("readable");
    QVERIFY(write(unreadable, face_));
    QVERIFY(write(readable, face_));
    QVERIFY(QFile::setPermissions(unreadable, QFileDevice::WriteOwner));
    QVERIFY(QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ExeOther));
    const auto readsAsItShould = [&] {
        return !tarnwell::readFaceFile(unreadable) && tarnwell::readFaceFile(readable) == face_;
    };
    if (geteuid() != 0) {
        QVERIFY(readsAsItShould());
        return;
    }
    // nobody's uid and gid, as Debian has them.
    constexpr uid_t nobody = 65534;
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        const bool dropped = setgroups(0, nullptr) == 0 && setresgid(nobody, nobody, nobody) == 0 &&
                             setresuid(nobody, nobody, nobody) == 0;
        _exit(!dropped ? 2 : readsAsItShould() ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

// The reader and the drawing check take the face itself. Last: once
// registered, the face stays for the rest of the run.
void FaceFileTest::installedFaceServes()
{
    if (face_.isEmpty()) {
        QSKIP("the face file is not installed");
    }
    QCOMPARE(tarnwell::readFaceFile(QString::fromLatin1(tarnwell::faceFile)), face_);
    QVERIFY(tarnwell::registerFace(QString::fromLatin1(tarnwell::faceFile)));
    QCOMPARE(tarnwell::boldOverhang(), 1);
}

QTEST_MAIN(FaceFileTest)
#include "face_file_test.moc"
