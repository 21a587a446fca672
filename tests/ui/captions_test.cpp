// Every caption of Form1 whole in one setup of scale and face: the window's
// tests run once per setup (CTest sets QT_SCALE_FACTOR and the face file,
// which Qt and the program read once, at start).
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QtEndian>

#include <memory>
#include <string>

#include "tarnwell/application.h"
#include "tarnwell/face.h"
#include "tarnwell/form1.h"
#include "tarnwell/layout.h"

namespace {

using tarnwell::layout::Control;
using tarnwell::layout::Kind;
using tarnwell::layout::pixels;

QString qstring(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Whether this setup is the one the layout is drawn for: scale 1 with the
// face (CTest says so; the other setups lack the face or the scale).
bool faceSetup()
{
    return qEnvironmentVariableIntValue("TARNWELL_TEST_FACE_SETUP") == 1;
}

// The text's pixels, laid out as the label lays it out, that fall outside
// its box: drawn on a canvas twice as high, at the screen's pixel ratio.
int inkOutside(const QLabel *label, int flags)
{
    const QRect box = label->contentsRect();
    const qreal ratio = label->devicePixelRatioF();
    QImage canvas(QSize(2 * box.width() + 8, 2 * box.height() + 8) * ratio,
                  QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setFont(label->font());
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, box.width(), 2 * box.height() + 8), flags, label->text());
    }
    int outside = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
            if (qAlpha(line[x]) > 0 && (x >= box.width() * ratio || y >= box.height() * ratio)) {
                ++outside;
            }
        }
    }
    return outside;
}

// A copy of the installed face whose strikes have a line height below zero
// (each strike's descender byte set to +20), in `dir`; empty without the face.
QString damagedFace(const QTemporaryDir &dir)
{
    QFile installed(QString::fromLatin1(tarnwell::faceFile));
    if (!installed.open(QIODevice::ReadOnly)) {
        return {};
    }
    QByteArray data = installed.readAll();
    const auto u16 = [&data](qsizetype at) {
        return qFromBigEndian<quint16>(data.constData() + at);
    };
    const auto u32 = [&data](qsizetype at) {
        return qFromBigEndian<quint32>(data.constData() + at);
    };
    for (qsizetype k = 0; k < u16(4); ++k) {
        const qsizetype record = 12 + 16 * k;
        if (data.mid(record, 4) == "EBLC") {
            const qsizetype eblc = u32(record + 8);
            for (qsizetype size = 0; size < u32(eblc + 4); ++size) {
                data[eblc + 8 + 48 * size + 17] = 20;
            }
        }
    }
    const QString path = dir.filePath(QStringLiteral("damaged.ttf"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size()) {
        return {};
    }
    return path;
}

// The label's lines as a word-wrapped label lays them out in its box.
QStringList wrappedLines(const QLabel *label)
{
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->contentsRect().width());
        lines << label->text().mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

using Group = tarnwell::layout::LabelGroup;

const Control &control(const QString &name)
{
    for (const Control &c : tarnwell::layout::controls) {
        if (qstring(c.name) == name) {
            return c;
        }
    }
    qFatal("no control %s", qPrintable(name));
}

// The room of a label in a fallback face, on its tab.
QRect roomInPixels(const Control &c)
{
    const tarnwell::layout::Box room = tarnwell::layout::roomOf(c);
    return {QPoint(pixels(room.left), pixels(room.top)),
            QPoint(pixels(room.right()) - 1, pixels(room.bottom()) - 1)};
}

QString rect(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where the face breaks the two long texts at scale 1: how a label's second
// line begins.
QString faceSecondLine(const QString &name)
{
    const QHash<QString, QString> seconds = {
        {QStringLiteral("Label10"), QStringLiteral("and there value of the same")},
        {QStringLiteral("Label13"), QStringLiteral("with a known value to")},
    };
    return seconds.value(name);
}

// The label's text in the lines the face breaks it into.
QStringList faceLines(const Control &c, const QString &text)
{
    const QString second = faceSecondLine(qstring(c.name));
    if (second.isEmpty()) {
        return {text};
    }
    const qsizetype at = text.indexOf(QLatin1Char(' ') + second);
    return {text.left(at), text.mid(at + 1)};
}

} // namespace

class CaptionsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase() { form_.reset(); }

    void faceAsTheSetupSays();
    void labelTextInItsBox_data();
    void labelTextInItsBox();
    void groupsShareTheLargestSizeThatFits_data();
    void groupsShareTheLargestSizeThatFits();
    void fitsTextLabelsExactAtScaleOne_data();
    void fitsTextLabelsExactAtScaleOne();
    void noTwoControlsOverlap_data();
    void noTwoControlsOverlap();
    void roomsCoverNoOtherControl_data() { noTwoControlsOverlap_data(); }
    void roomsCoverNoOtherControl();
    void rowsFitAndShowWithoutScrolling();
    void buttonAndTabCaptionsWhole();

  private:
    template <typename W> W *child(std::string_view name) const
    {
        auto *w = form_->findChild<W *>(qstring(name));
        if (w == nullptr) {
            qFatal("no control %s", std::string(name).c_str());
        }
        return w;
    }

    QTemporaryDir dir_;
    std::unique_ptr<tarnwell::Form1> form_;
};

void CaptionsTest::initTestCase()
{
    if (qEnvironmentVariableIntValue("TARNWELL_TEST_DAMAGED_FACE") == 1) {
        const QString damaged = damagedFace(dir_);
        if (damaged.isEmpty()) {
            QSKIP("the face file is not installed");
        }
        qputenv("TARNWELL_FACE_FILE", QFile::encodeName(damaged));
    }
    tarnwell::prepareApplication();
    form_ = tarnwell::openMainWindow([] {});
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void CaptionsTest::faceAsTheSetupSays()
{
    const QString family = QFontInfo(tarnwell::faceFont(true)).family();
    if (faceSetup()) {
        if (!QFile::exists(tarnwell::faceFilePath())) {
            QSKIP("the face file is not installed");
        }
        QVERIFY2(family.startsWith(QLatin1String("MS Sans Serif")), qPrintable(family));
        QCOMPARE(tarnwell::boldOverhang(), 1);
    } else {
        QVERIFY2(!family.startsWith(QLatin1String("MS Sans Serif")), qPrintable(family));
        QCOMPARE(tarnwell::boldOverhang(), 0);
    }
}

void CaptionsTest::labelTextInItsBox_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lines");      // 0: one line, fitting its text
    QTest::addColumn<QString>("second"); // how its second line begins, if it has one
    for (const Control &c : tarnwell::layout::controls) {
        if (c.kind == Kind::Label) {
            // A fixed label breaks its lines where the face breaks them: one
            // line to each 13-pixel row of its box.
            const int lines = c.size == tarnwell::layout::LabelSize::Fixed
                                  ? (pixels(c.d) + 6) / tarnwell::layout::listRowHeight
                                  : 0;
            const QString name = qstring(c.name);
            QTest::newRow(c.name.data()) << name << lines << faceSecondLine(name);
        }
    }
}

// The text as the label lays it out fits its box: no wider, in the lines the
// box is drawn for, and no pixel of ink outside. The label keeps its place.
void CaptionsTest::labelTextInItsBox()
{
    QFETCH(QString, name);
    QFETCH(int, lines);
    QFETCH(QString, second);
    const auto *label = child<QLabel>(name.toStdString());
    const int flags = (label->wordWrap() ? Qt::TextWordWrap : 0) | Qt::AlignLeft | Qt::AlignTop;
    const QFontMetrics metrics(label->font());
    const QRect box = label->contentsRect();
    const QRect laid = metrics.boundingRect(box, flags, label->text());
    QVERIFY2(laid.width() <= box.width(),
             qPrintable(QStringLiteral("%1 wide in %2").arg(laid.width()).arg(box.width())));
    const int laidLines = (laid.height() + metrics.leading()) / metrics.lineSpacing();
    QCOMPARE(laidLines, lines == 0 ? 1 : lines);
    QCOMPARE(inkOutside(label, flags), 0);
    if (!second.isEmpty()) {
        const QStringList laidOut = wrappedLines(label);
        QCOMPARE(laidOut.size(), lines);
        QVERIFY2(laidOut.at(1).startsWith(second), qPrintable(laidOut.at(1)));
        QCOMPARE(laidOut.join(QString()), label->text());
    }
    const Control &c = control(name);
    QCOMPARE(label->pos(), QPoint(pixels(c.a), pixels(c.b)));
    if (lines > 0 && faceSetup()) {
        QCOMPARE(label->size(), QSize(pixels(c.c), pixels(c.d)));
    } else if (lines > 0) {
        // A wrapping label keeps its box, or takes more of its room.
        QVERIFY(label->width() >= pixels(c.c) && label->height() >= pixels(c.d));
    }
    // Whatever its face, on its tab page and over no other control: in its
    // room.
    QVERIFY2(
        roomInPixels(c).contains(label->geometry()),
        qPrintable(QStringLiteral("%1 in %2").arg(rect(label->geometry()), rect(roomInPixels(c)))));
}

void CaptionsTest::groupsShareTheLargestSizeThatFits_data()
{
    QTest::addColumn<int>("group");
    QTest::newRow("schematic") << int(Group::Schematic);
    QTest::newRow("prompts") << int(Group::Prompt);
    QTest::newRow("descriptions") << int(Group::Description);
    QTest::newRow("note") << int(Group::Note);
}

// The labels of a group share one size, as large as their rooms allow, up to
// the face's 11 pixels: a pixel larger, the text of one of them (a wrapping
// one in the face's lines) would not fit its room, keeping a pixel to spare
// in its width.
void CaptionsTest::groupsShareTheLargestSizeThatFits()
{
    QFETCH(int, group);
    QSet<int> sizes;
    QStringList tight;
    for (const Control &c : tarnwell::layout::controls) {
        if (c.kind != Kind::Label || int(c.group) != group) {
            continue;
        }
        const auto *label = child<QLabel>(c.name);
        const int size = label->font().pixelSize();
        sizes << size;
        QFont larger = label->font();
        larger.setPixelSize(size + 1);
        const QFontMetricsF metrics(larger);
        const QStringList texts = faceLines(c, label->text());
        double widest = 0;
        for (const QString &text : texts) {
            widest = std::max(widest, metrics.horizontalAdvance(text));
        }
        const double height =
            static_cast<double>(texts.size() - 1) * metrics.lineSpacing() + metrics.height();
        const QRect room = roomInPixels(c);
        if (widest > room.width() - 1 || height > room.height()) {
            tight << qstring(c.name);
        }
    }
    QCOMPARE(sizes.size(), 1);
    const int size = *sizes.begin();
    QVERIFY2(size > 0 && size <= 11, qPrintable(QString::number(size)));
    QVERIFY2(
        size == 11 || !tight.isEmpty(),
        qPrintable(
            QStringLiteral("%1 px, and every label would fit at %2 px").arg(size).arg(size + 1)));
}

void CaptionsTest::fitsTextLabelsExactAtScaleOne_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // The design's sizes in twips, which the face's measure gives (a tab
    // beyond the design's has none to keep).
    const std::pair<const char *, QSize> designed[] = {
        {"Label1", {285, 195}},   {"Label2", {360, 195}},   {"Label3", {405, 195}},
        {"Label4", {255, 195}},   {"Label6", {2325, 195}},  {"Label7", {1965, 195}},
        {"Label8", {2205, 195}},  {"Label9", {2220, 195}},  {"Label11", {1905, 195}},
        {"Label12", {1905, 195}}, {"Label14", {1680, 195}}, {"Label15", {1605, 195}},
        {"Label16", {3630, 195}},
    };
    for (const auto &[name, twips] : designed) {
        QTest::newRow(name) << QString::fromLatin1(name)
                            << QSize(pixels(twips.width()), pixels(twips.height()));
    }
}

// In the face at scale 1 a label that fits its text is its design size (the
// bold ones with the pixel their last glyph's copy reaches past).
void CaptionsTest::fitsTextLabelsExactAtScaleOne()
{
    if (!faceSetup() || !QFile::exists(tarnwell::faceFilePath())) {
        QSKIP("only at scale 1 in the face");
    }
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QCOMPARE(child<QLabel>(name.toStdString())->size(), size);
}

void CaptionsTest::noTwoControlsOverlap_data()
{
    QTest::addColumn<int>("container");
    QTest::newRow("window") << tarnwell::layout::window;
    for (const tarnwell::Calculator &c : tarnwell::calculators) {
        QTest::newRow(std::string(c.caption).c_str()) << int(c.tab);
    }
}

// No control of a tab (or of the window) overlaps another. The schematic's
// lines and rectangles join one another by design, and "R1" and "R2" stand
// inside their rectangles; a label meets a line's end without covering it.
void CaptionsTest::noTwoControlsOverlap()
{
    QFETCH(int, container);
    const auto drawing = [](const Control &c) {
        return c.kind == Kind::Line || c.kind == Kind::Rectangle;
    };
    for (const Control &a : tarnwell::layout::controls) {
        for (const Control &b : tarnwell::layout::controls) {
            if (a.container != container || b.container != container || a.name >= b.name ||
                (drawing(a) && drawing(b))) {
                continue;
            }
            const QRect ra = child<QWidget>(a.name)->geometry();
            const QRect rb = child<QWidget>(b.name)->geometry();
            if ((a.kind == Kind::Rectangle && ra.contains(rb)) ||
                (b.kind == Kind::Rectangle && rb.contains(ra))) {
                continue;
            }
            QVERIFY2(!ra.intersects(rb),
                     qPrintable(QStringLiteral("%1 and %2").arg(qstring(a.name), qstring(b.name))));
        }
    }
}

// The room a label may take in a fallback face lies on its tab page and
// covers no other control as laid out, but the rectangle it stands in.
void CaptionsTest::roomsCoverNoOtherControl()
{
    QFETCH(int, container);
    const QRect page = child<QWidget>("SSTab1")->rect();
    for (const Control &label : tarnwell::layout::controls) {
        if (label.kind != Kind::Label || label.container != container) {
            continue;
        }
        const QRect room = roomInPixels(label);
        QVERIFY2(page.contains(room), label.name.data());
        for (const Control &other : tarnwell::layout::controls) {
            if (other.container != container || other.name == label.name) {
                continue;
            }
            const QRect box = child<QWidget>(other.name)->geometry();
            if (other.kind == Kind::Rectangle && box.contains(room)) {
                continue;
            }
            QVERIFY2(!room.intersects(box),
                     qPrintable(QStringLiteral("room of %1 over %2")
                                    .arg(qstring(label.name), qstring(other.name))));
        }
    }
}

// A bold line fits the list's row, and the 21 rows show with no scroll bar.
void CaptionsTest::rowsFitAndShowWithoutScrolling()
{
    const auto *list = child<QListWidget>("List1");
    QCOMPARE(list->count(), 21);
    QVERIFY(QFontMetrics(list->font()).height() <= tarnwell::layout::listRowHeight);
    QVERIFY(!list->verticalScrollBar()->isVisible());
    const QRect last = list->visualItemRect(list->item(20));
    QCOMPARE(last.height(), tarnwell::layout::listRowHeight);
    QVERIFY(last.bottom() < list->viewport()->height());
}

// Each button's caption fits the room its style gives the caption; each tab's
// caption fits its tab with the style's room beside it.
void CaptionsTest::buttonAndTabCaptionsWhole()
{
    for (auto *button : form_->findChildren<QPushButton *>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QFontMetrics metrics(button->font());
        const QString caption = QString(button->text()).remove(QLatin1Char('&'));
        QVERIFY2(metrics.horizontalAdvance(caption) <= room.width(), qPrintable(caption));
        QVERIFY2(metrics.height() <= room.height(), qPrintable(caption));
    }
    const auto *row = form_->findChild<QTabBar *>();
    QVERIFY(row != nullptr);
    const QFontMetrics metrics(row->font());
    const int space = row->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, row);
    for (int k = 0; k < row->count(); ++k) {
        const QRect tab = row->tabRect(k);
        QVERIFY2(metrics.horizontalAdvance(row->tabText(k)) + space <= tab.width(),
                 qPrintable(row->tabText(k)));
        QVERIFY2(metrics.height() <= tab.height(), qPrintable(row->tabText(k)));
    }
}

QTEST_MAIN(CaptionsTest)
#include "captions_test.moc"
