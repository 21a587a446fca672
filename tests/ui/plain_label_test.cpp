// The label that lays plain text out a line at a time: its hints and its
// pixels are those of Qt's label set up alike, for every text and setup,
// and after each change.

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <functional>
#include <memory>

#include "parts/plainlabel.h"
#include "tarnwell/application.h"

using tarnwell::detail::PlainLabel;

// One way to set a label up.
using Setup = std::function<void(QLabel &)>;
// Lets a Setup travel through a QtTest table, which keeps its values by metatype; addColumn<Setup>
// and QFETCH(Setup, ...) both rest on it.
Q_DECLARE_METATYPE(Setup)

// A label's size against its size hint: as large, one and a half times as
// high (the text centred in it, often on half a pixel), a third as high
// (cut to it, its lower lines not drawn).
enum class Room { Hint, Taller, Squeezed };
Q_DECLARE_METATYPE(Room)

class PlainLabelTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { tarnwell::prepareApplication(); }
    // QtTest pairs a slot with its "_data" namesake: this one fills the table, then asQtsLabel()
    // runs once for each row.
    void asQtsLabel_data();
    void asQtsLabel();
    void changedAsQtsLabel_data();
    void changedAsQtsLabel();
};

namespace {

// The design panel's readings, as a calculation leaves them.
const QString readings = QStringLiteral("R1 \"10000\" read as 10000 ohms.\n"
                                        "Vin \"12\" read as 12 volts.\n"
                                        "Vout \"3.3\" read as 3.3 volts.\n"
                                        "Tolerance \"0.001\" read as 0.001.");

// Does nothing, but can be called, where an empty std::function would throw; made() thus runs
// `setup` and `change` without a check.
const Setup plain = [](QLabel &) {};

// A Qt label made with `text` and `setup`, after which `change`, if any:
// Qt's own, made anew, so that no hint it kept from before counts.
template <class Label>
std::unique_ptr<Label> made(const QString &text, const Setup &setup, const Setup &change = plain)
{
    auto label = std::make_unique<Label>();
    // Set before `setup` runs, so that a row can still choose another format, as "rich text" does.
    // Without it Qt would guess the format from the text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    setup(*label);
    change(*label);
    return label;
}

// Whole-pixel sizes: from a hint 60 high, Taller gives 60 * 3 / 2 + 1 = 91 and Squeezed 20. The 31
// spare pixels of Taller put centred text 15.5 down, where the two labels must round alike.
QSize sized(const QLabel &label, Room room)
{
    const QSize hint = label.sizeHint();
    switch (room) {
    case Room::Taller:
        return {hint.width(), hint.height() * 3 / 2 + 1};
    case Room::Squeezed:
        return {hint.width(), hint.height() / 3};
    case Room::Hint:
        break;
    }
    return hint;
}

QImage drawn(QLabel &label, QSize size)
{
    // A widget's resize() stops at its minimum size, so in rows that set one the picture can be
    // larger than `size`. The label is never shown; grab() renders it hidden.
    label.resize(size);
    return label.grab().toImage();
}

// Both labels' hints, and their pixels in `room`.
void compareAsQts(PlainLabel &ours, QLabel &qts, Room room)
{
    // A failed QCOMPARE by default returns from this helper only, so the calling test goes on to
    // its next step.
    QCOMPARE(ours.sizeHint(), qts.sizeHint());
    QCOMPARE(ours.minimumSizeHint(), qts.minimumSizeHint());
    // One size, taken from Qt's label, serves both, so the pictures are compared at equal room.
    const QSize size = sized(qts, room);
    QCOMPARE(drawn(ours, size), drawn(qts, size));
}

// Qt's Windows style, for as long as the application runs: a widget does
// not own the style it is given.
QStyle *windowsStyle()
{
    // Made at the first call and shared by every later one. It needs the QApplication to exist, as
    // that becomes the parent that deletes it.
    static QStyle *const style = [] {
        QStyle *made = QStyleFactory::create(QStringLiteral("Windows"));
        made->setParent(qApp);
        return made;
    }();
    return style;
}

QFont scalable(int points, bool bold = false)
{
    // Where this family is missing, Qt's font matching picks a substitute for both labels alike,
    // so the comparison still holds.
    QFont font(QStringLiteral("DejaVu Sans"), points);
    font.setBold(bold);
    return font;
}

} // namespace

void PlainLabelTest::asQtsLabel_data()
{
    // The values streamed into each row must follow these columns in order and type; QFETCH then
    // finds them by name.
    QTest::addColumn<QString>("text");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Room>("room");
    const Setup dejaVu = [](QLabel &l) { l.setFont(scalable(10)); };
    QTest::newRow("the readings") << readings << plain << Room::Hint;
    QTest::newRow("the readings, taller") << readings << plain << Room::Taller;
    QTest::newRow("the readings, squeezed") << readings << plain << Room::Squeezed;
    QTest::newRow("the readings, scalable") << readings << dejaVu << Room::Hint;
    QTest::newRow("the readings, scalable, taller") << readings << dejaVu << Room::Taller;
    QTest::newRow("the readings, scalable, squeezed") << readings << dejaVu << Room::Squeezed;
    QTest::newRow("one line") << QStringLiteral("Value: 4.7 kOhm, E24") << plain << Room::Hint;
    QTest::newRow("a unit sign from another face")
        << QStringLiteral("Value: 4.7 k\u03a9\n\u00b1 1 %, 0.25 \u00b5A") << dejaVu << Room::Taller;
    // With no buddy set, Qt's label draws ampersands as they stand; "a buddy's key" below is the
    // counterpart.
    QTest::newRow("ampersands, no key") << QStringLiteral("R1 & R2 &read") << plain << Room::Hint;
    QTest::newRow("spaces at the ends") << QStringLiteral("  R1  \nVin   ") << dejaVu << Room::Hint;
    // The lambda is wrapped in Setup because a row takes a value only of its column's exact type;
    // a bare lambda has a type of its own.
    QTest::newRow("a large bold font")
        << readings << Setup([](QLabel &l) { l.setFont(scalable(21, true)); }) << Room::Taller;
    // Vertical alignment shows only with height to spare, hence Taller: at the hint's own height,
    // top, centre and foot would coincide.
    QTest::newRow("at the top") << readings << Setup([](QLabel &l) {
        l.setFont(scalable(10));
        l.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }) << Room::Taller;
    QTest::newRow("at the foot") << readings << Setup([](QLabel &l) {
        l.setFont(scalable(10));
        l.setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    }) << Room::Taller;
    // The four contents margins differ, so a swapped side shows. With the margin of 3 on each side
    // they add 5 + 7 + 6 = 18 pixels across and 1 + 2 + 6 = 9 down.
    QTest::newRow("margin and contents margins") << readings << Setup([](QLabel &l) {
        l.setFont(scalable(10));
        l.setMargin(3);
        l.setContentsMargins(5, 1, 7, 2);
    }) << Room::Taller;
    QTest::newRow("margin and contents margins, squeezed")
        << QStringLiteral("|Ågy| Vout \"3.3\"\n|Ågy| read as 3.3 volts") << Setup([](QLabel &l) {
               l.setFont(scalable(10));
               l.setMargin(3);
               l.setContentsMargins(5, 1, 7, 2);
           })
        << Room::Squeezed;
    // Qt's label never hints at less than its minimum size, so the 900 has to appear in the hint
    // as well as in the picture.
    QTest::newRow("wider at least")
        << readings << Setup([](QLabel &l) { l.setMinimumSize(900, 10); }) << Room::Hint;
    QTest::newRow("another colour") << readings << Setup([](QLabel &l) {
        // Starts from the label's own palette so that only the text colour changes, here in all
        // colour groups at once.
        QPalette palette = l.palette();
        palette.setColor(QPalette::WindowText, QColor(0x80, 0x20, 0x40));
        l.setPalette(palette);
    }) << Room::Hint;
    // The palette stays as it is and the label reads another entry of it; text drawn always in
    // WindowText would differ here.
    QTest::newRow("another role") << readings << Setup([](QLabel &l) {
        l.setForegroundRole(QPalette::Highlight);
    }) << Room::Hint;
    // Those Qt's label lays out or draws otherwise, which it is left to.
    QTest::newRow("no text") << QString() << plain << Room::Hint;
    QTest::newRow("a line end last")
        << QStringLiteral("R1 \"1k\" read as 1000 ohms.\n") << plain << Room::Hint;
    QTest::newRow("empty lines") << QStringLiteral("\n\nVin\n\n") << plain << Room::Hint;
    QTest::newRow("a tab") << QStringLiteral("R1\t\"1k\"\tread") << plain << Room::Hint;
    QTest::newRow("a carriage return") << QStringLiteral("R1\r\nVin") << dejaVu << Room::Hint;
    QTest::newRow("right to left")
        << QStringLiteral("\u05d0\u05d1\u05d2 4.7 k\u03a9\n12 V") << dejaVu << Room::Hint;
    QTest::newRow("right aligned")
        << readings << Setup([](QLabel &l) { l.setAlignment(Qt::AlignRight | Qt::AlignBottom); })
        << Room::Taller;
    QTest::newRow("centred") << readings
                             << Setup([](QLabel &l) { l.setAlignment(Qt::AlignCenter); })
                             << Room::Taller;
    QTest::newRow("framed") << readings << Setup([](QLabel &l) {
        l.setFrameStyle(QFrame::Box | QFrame::Plain);
        l.setLineWidth(2);
    }) << Room::Hint;
    QTest::newRow("indented") << readings << Setup([](QLabel &l) { l.setIndent(9); }) << Room::Hint;
    QTest::newRow("wrapped") << readings << Setup([](QLabel &l) { l.setWordWrap(true); })
                             << Room::Hint;
    QTest::newRow("selectable") << readings << Setup([](QLabel &l) {
        l.setTextInteractionFlags(Qt::TextSelectableByMouse);
    }) << Room::Hint;
    QTest::newRow("rich text") << QStringLiteral("<b>R1</b> read<br>as 1000")
                               << Setup([](QLabel &l) { l.setTextFormat(Qt::RichText); })
                               << Room::Hint;
    // The label is its own buddy, which spares a second widget that would have to outlive it; the
    // ampersand now marks V as the key.
    QTest::newRow("a buddy's key")
        << QStringLiteral("&Vout") << Setup([](QLabel &l) { l.setBuddy(&l); }) << Room::Hint;
    QTest::newRow("disabled") << readings << Setup([](QLabel &l) { l.setEnabled(false); })
                              << Room::Hint;
    QTest::newRow("a style sheet") << readings << Setup([](QLabel &l) {
        l.setStyleSheet(QStringLiteral("QLabel { color: #208040; }"));
    }) << Room::Hint;
}

void PlainLabelTest::asQtsLabel()
{
    QFETCH(QString, text);
    QFETCH(Setup, setup);
    QFETCH(Room, room);
    const auto ours = made<PlainLabel>(text, setup);
    const auto qts = made<QLabel>(text, setup);
    compareAsQts(*ours, *qts, room);
    // Again, from what it kept.
    compareAsQts(*ours, *qts, room);
}

// No text or room column: each change starts from the readings in the 10 point font and is
// compared at Taller.
void PlainLabelTest::changedAsQtsLabel_data()
{
    QTest::addColumn<Setup>("change");
    QTest::newRow("a line changed") << Setup([](QLabel &l) {
        // Works on a copy, since replace() edits in place and `readings` is const. Both "3.3"
        // stand in the third line, so the other three stay the same.
        l.setText(QString(readings).replace(QLatin1String("3.3"), QLatin1String("4")));
    });
    QTest::newRow("lines moved, one more, a longer one") << Setup([](QLabel &l) {
        // Relies on `readings` having four lines. Every old line lands at a new index: 3, 0, the
        // new one, 2, 1.
        const QStringList lines = readings.split(u'\n');
        l.setText(QStringList{lines[3], lines[0], QStringLiteral("Value: 4.7 kOhm and more"),
                              lines[2], lines[1]}
                      .join(u'\n'));
    });
    QTest::newRow("a line twice") << Setup(
        [](QLabel &l) { l.setText(readings.split(u'\n')[1] + u'\n' + readings.split(u'\n')[1]); });
    QTest::newRow("one line left") << Setup([](QLabel &l) { l.setText(QStringLiteral("R1")); });
    QTest::newRow("no text left") << Setup([](QLabel &l) { l.setText(QString()); });
    QTest::newRow("a larger font") << Setup([](QLabel &l) { l.setFont(scalable(15)); });
    // Family and point size stay the same and only the advances grow, so widths kept under those
    // two alone would be stale.
    QTest::newRow("letters spaced") << Setup([](QLabel &l) {
        QFont font = l.font();
        font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
        l.setFont(font);
    });
    QTest::newRow("a margin") << Setup([](QLabel &l) { l.setMargin(4); });
    QTest::newRow("contents margins")
        << Setup([](QLabel &l) { l.setContentsMargins(0, 6, 11, 0); });
    QTest::newRow("at the foot") << Setup(
        [](QLabel &l) { l.setAlignment(Qt::AlignLeft | Qt::AlignBottom); });
    QTest::newRow("right aligned") << Setup([](QLabel &l) { l.setAlignment(Qt::AlignRight); });
    // The hint becomes at least 300 high, so Taller asks for at least 300 * 3 / 2 + 1 = 451.
    QTest::newRow("a least size") << Setup([](QLabel &l) { l.setMinimumSize(40, 300); });
    QTest::newRow("disabled") << Setup([](QLabel &l) { l.setEnabled(false); });
    QTest::newRow("another style") << Setup([](QLabel &l) { l.setStyle(windowsStyle()); });
}

// Measured and drawn once, then changed: measured and drawn as a Qt label
// made so.
void PlainLabelTest::changedAsQtsLabel()
{
    QFETCH(Setup, change);
    const Setup setup = [](QLabel &l) { l.setFont(scalable(10)); };
    const auto ours = made<PlainLabel>(readings, setup);
    // Gives `ours` the chance to keep hints and lines before the change. The temporary Qt label
    // lives until the call returns.
    compareAsQts(*ours, *made<QLabel>(readings, setup), Room::Taller);
    // The change acts through a QLabel &, and setters such as setText() and setMargin() are not
    // virtual, so a function of the same name in PlainLabel would not be called; it has to notice
    // the change some other way.
    change(*ours);
    compareAsQts(*ours, *made<QLabel>(readings, setup, change), Room::Taller);
}

// Creates the QApplication before the test object, as the labels and windowsStyle() need. The moc
// file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(PlainLabelTest)
#include "plain_label_test.moc"
