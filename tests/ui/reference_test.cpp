// The window's three tabs drawn offscreen against committed pictures, pixel
// for pixel: before and after each tab's worked example in the face at scale
// 1, and after it in the fallback face at other scales under the tests' own
// fonts. A colour, a frame, a size or a face that changes shows at once.
//
// The calculated tabs in the face at scale 1 and in the fallback at scale 2
// are the README's pictures in docs/, so this also checks that those are
// what the window draws today; the others are in tests/ui/reference/.
//
// CTest names the setup (TARNWELL_REFERENCE_SETUP); with
// TARNWELL_REFERENCE_UPDATE=1 the test writes its pictures instead
// (script/pictures does). A picture that differs is written to
// tarnwell-reference/ in the temporary folder beside a map of the pixels that
// differ.

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include <memory>

#include "tarnwell/application.h"
#include "tarnwell/face.h"
#include "tarnwell/form1.h"
#include "window_pictures.h"

namespace {

QString setup()
{
    return qEnvironmentVariable("TARNWELL_REFERENCE_SETUP");
}

bool updating()
{
    return qEnvironmentVariableIntValue("TARNWELL_REFERENCE_UPDATE") == 1;
}

// The setup the layout is drawn for: the face at scale 1.
bool faceSetup()
{
    return setup().startsWith(QLatin1String("face"));
}

// The committed picture of this setup's row `tag`: a calculated tab's is the
// README's where the README shows the setup.
QString referenceFile(const QString &tag, bool calculated)
{
    const QString suffix = setup() == QLatin1String("face@1")       ? QStringLiteral("")
                           : setup() == QLatin1String("fallback@2") ? QStringLiteral("@2x")
                                                                    : QString();
    if (calculated && !suffix.isNull()) {
        return QDir(QStringLiteral(TARNWELL_DOCS_DIR)).filePath(tag + suffix + ".png");
    }
    return QDir(QStringLiteral(TARNWELL_REFERENCE_DIR))
        .filePath(setup() + QLatin1Char('-') + tag + ".png");
}

// Where the two pictures differ, as a map: the differing pixels red on the
// expected picture's grey.
QImage differences(const QImage &expected, const QImage &actual, qsizetype &count, QRect &where)
{
    QImage map =
        expected.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
    count = 0;
    for (int y = 0; y < expected.height(); ++y) {
        const auto *e = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
        const auto *a = reinterpret_cast<const QRgb *>(actual.constScanLine(y));
        auto *m = reinterpret_cast<QRgb *>(map.scanLine(y));
        for (int x = 0; x < expected.width(); ++x) {
            if (e[x] != a[x]) {
                m[x] = qRgb(255, 0, 0);
                where |= QRect(x, y, 1, 1);
                ++count;
            }
        }
    }
    return map;
}

} // namespace

class ReferenceTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase() { form_.reset(); }
    void tabsAsDrawn_data();
    void tabsAsDrawn();
    void sheetMenuAsDrawn();

  private:
    void compareWithReference(const QString &file, const QImage &drawn);

    std::unique_ptr<tarnwell::Form1> form_;
};

void ReferenceTest::initTestCase()
{
    QVERIFY2(!setup().isEmpty(), "CTest names the setup");
    tarnwell::prepareApplication();
    if (faceSetup() && !QFile::exists(tarnwell::faceFilePath())) {
        QSKIP("the face file is not installed (fonts-wine)");
    }
    if (!faceSetup() && !QFontDatabase::families().contains(QLatin1String("Liberation Sans"))) {
        QSKIP("the pinned fallback, Liberation Sans, is not installed (fonts-liberation2)");
    }
    form_ = tarnwell::openMainWindow([] {});
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void ReferenceTest::tabsAsDrawn_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("calculated");
    // As a user meets them: each tab as the window opens, then each with its
    // example calculated (the sheet then shows the last calculation).
    for (const bool calculated : {false, true}) {
        if (!calculated && !faceSetup()) {
            continue;
        }
        for (const tarnwell::Calculator &c : tarnwell::calculators) {
            const QString name =
                pictures::fileStem(c) + (calculated ? QString() : QStringLiteral("-start"));
            QTest::newRow(qPrintable(name)) << int(c.tab) << calculated;
        }
    }
}

void ReferenceTest::tabsAsDrawn()
{
    QFETCH(int, tab);
    QFETCH(bool, calculated);
    const tarnwell::Calculator &calculator =
        tarnwell::calculators.at(static_cast<std::size_t>(tab));
    if (calculated) {
        QVERIFY(pictures::showExample(*form_, calculator));
    } else {
        pictures::showTab(*form_, tab);
    }
    compareWithReference(referenceFile(QString::fromUtf8(QTest::currentDataTag()), calculated),
                         pictures::picture(*form_));
}

// The sheet's context menu, opened by the mouse after the calculations: the
// menus are in the window's face too.
void ReferenceTest::sheetMenuAsDrawn()
{
    auto *list = form_->findChild<QListWidget *>(QStringLiteral("List1"));
    QVERIFY(list != nullptr);
    const QPoint at = list->viewport()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    auto *menu = list->findChild<QMenu *>(QStringLiteral("List1Menu"));
    QVERIFY(menu != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const QImage shown = menu->grab().toImage();
    menu->close();
    compareWithReference(referenceFile(QStringLiteral("sheet-menu"), false), shown);
}

void ReferenceTest::compareWithReference(const QString &file, const QImage &drawn)
{
    const QImage actual = drawn.convertToFormat(QImage::Format_RGB32);
    const QString name = setup() + QLatin1Char('-') + QFileInfo(file).completeBaseName();
    if (updating()) {
        QVERIFY2(actual.save(file), qPrintable(file));
        return;
    }
    const QImage expected = QImage(file).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!expected.isNull(), qPrintable(QStringLiteral("no picture %1").arg(file)));
    QCOMPARE(actual.size(), expected.size());
    qsizetype count = 0;
    QRect where;
    const QImage map = differences(expected, actual, count, where);
    if (count == 0) {
        return;
    }
    const QDir out(QDir::temp().filePath(QStringLiteral("tarnwell-reference")));
    out.mkpath(QStringLiteral("."));
    actual.save(out.filePath(name + ".png"));
    map.save(out.filePath(name + "-differences.png"));
    QFAIL(qPrintable(QStringLiteral("%1 pixels differ, within %2,%3 %4x%5; see %6")
                         .arg(count)
                         .arg(where.x())
                         .arg(where.y())
                         .arg(where.width())
                         .arg(where.height())
                         .arg(out.filePath(name + "*.png"))));
}

QTEST_MAIN(ReferenceTest)
#include "reference_test.moc"
