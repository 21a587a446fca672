// The label that measures plain text once: its hints are Qt's label's own,
// for every text and setup, and after each change that Qt measures again on.

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QLabel>
#include <QStyleFactory>
#include <QTest>

#include <functional>
#include <memory>

#include "parts/plainlabel.h"
#include "tarnwell/application.h"

using tarnwell::detail::PlainLabel;

// One way to set a label up; both labels get the same.
using Setup = std::function<void(QLabel &)>;
Q_DECLARE_METATYPE(Setup)

class PlainLabelTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { tarnwell::prepareApplication(); }
    void hintsAsQtsLabel_data();
    void hintsAsQtsLabel();
    void measuredAgainOnChange_data();
    void measuredAgainOnChange();
};

namespace {

// The design panel's readings, as a calculation leaves them.
const QString readings = QStringLiteral("R1 \"10000\" read as 10000 ohms.\n"
                                        "Vin \"12\" read as 12 volts.\n"
                                        "Vout \"3.3\" read as 3.3 volts.\n"
                                        "Tolerance \"0.001\" read as 0.001.");

void compareHints(const QLabel &ours, const QLabel &qts)
{
    QCOMPARE(ours.sizeHint(), qts.sizeHint());
    QCOMPARE(ours.minimumSizeHint(), qts.minimumSizeHint());
}

// The two labels, set up alike, shown so that they are polished.
struct Pair {
    std::unique_ptr<PlainLabel> ours = std::make_unique<PlainLabel>();
    std::unique_ptr<QLabel> qts = std::make_unique<QLabel>();
    Pair(const QString &text, const Setup &setup)
    {
        for (QLabel *label : {static_cast<QLabel *>(ours.get()), qts.get()}) {
            label->setTextFormat(Qt::PlainText);
            label->setText(text);
            setup(*label);
        }
    }
    void apply(const Setup &change) const
    {
        change(*ours);
        change(*qts);
    }
};

} // namespace

void PlainLabelTest::hintsAsQtsLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Setup>("setup");
    const Setup plain = [](QLabel &) {};
    QTest::newRow("the readings") << readings << plain;
    QTest::newRow("one line") << QStringLiteral("Value: 4.7 kOhm, E24") << plain;
    QTest::newRow("no text") << QString() << plain;
    QTest::newRow("a line end last") << QStringLiteral("R1 \"1k\" read as 1000 ohms.\n") << plain;
    QTest::newRow("empty lines") << QStringLiteral("\n\nVin\n\n") << plain;
    QTest::newRow("a tab") << QStringLiteral("R1\t\"1k\"\tread") << plain;
    QTest::newRow("right to left")
        << QStringLiteral("\u05d0\u05d1\u05d2 4.7 k\u03a9\n12 V") << plain;
    QTest::newRow("ampersand, not a key") << QStringLiteral("R1 & R2 &read") << plain;
    QTest::newRow("right aligned")
        << readings << Setup([](QLabel &l) { l.setAlignment(Qt::AlignRight | Qt::AlignBottom); });
    QTest::newRow("centred") << readings
                             << Setup([](QLabel &l) { l.setAlignment(Qt::AlignCenter); });
    QTest::newRow("margin and contents margins") << readings << Setup([](QLabel &l) {
        l.setMargin(3);
        l.setContentsMargins(5, 1, 7, 2);
    });
    QTest::newRow("wider at least")
        << readings << Setup([](QLabel &l) { l.setMinimumSize(900, 10); });
    QTest::newRow("a large bold font") << readings << Setup([](QLabel &l) {
        QFont font = l.font();
        font.setPointSize(21);
        font.setBold(true);
        l.setFont(font);
    });
    // Those Qt's label measures otherwise, which it is left to.
    QTest::newRow("framed") << readings << Setup([](QLabel &l) {
        l.setFrameStyle(QFrame::Box | QFrame::Plain);
        l.setLineWidth(2);
    });
    QTest::newRow("indented") << readings << Setup([](QLabel &l) { l.setIndent(9); });
    QTest::newRow("wrapped") << readings << Setup([](QLabel &l) { l.setWordWrap(true); });
    QTest::newRow("selectable") << readings << Setup([](QLabel &l) {
        l.setTextInteractionFlags(Qt::TextSelectableByMouse);
    });
    QTest::newRow("rich text") << QStringLiteral("<b>R1</b> read<br>as 1000")
                               << Setup([](QLabel &l) { l.setTextFormat(Qt::RichText); });
    QTest::newRow("a buddy's key")
        << QStringLiteral("&Vout") << Setup([](QLabel &l) { l.setBuddy(&l); });
}

void PlainLabelTest::hintsAsQtsLabel()
{
    QFETCH(QString, text);
    QFETCH(Setup, setup);
    const Pair labels(text, setup);
    compareHints(*labels.ours, *labels.qts);
    // Asked again, from what it kept.
    compareHints(*labels.ours, *labels.qts);
}

void PlainLabelTest::measuredAgainOnChange_data()
{
    QTest::addColumn<Setup>("change");
    QTest::newRow("a new text") << Setup([](QLabel &l) {
        l.setText(readings + QStringLiteral("\nValue: 4.7 kOhm and a longer line than the rest"));
    });
    QTest::newRow("a shorter text") << Setup([](QLabel &l) { l.setText(QStringLiteral("R1")); });
    QTest::newRow("a larger font") << Setup([](QLabel &l) {
        QFont font = l.font();
        font.setPixelSize(QFontInfo(font).pixelSize() * 3 / 2);
        l.setFont(font);
    });
    QTest::newRow("letters spaced") << Setup([](QLabel &l) {
        QFont font = l.font();
        font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
        l.setFont(font);
    });
    QTest::newRow("a margin") << Setup([](QLabel &l) { l.setMargin(4); });
    QTest::newRow("contents margins")
        << Setup([](QLabel &l) { l.setContentsMargins(0, 6, 11, 0); });
    QTest::newRow("right aligned") << Setup([](QLabel &l) { l.setAlignment(Qt::AlignRight); });
    QTest::newRow("a least size") << Setup([](QLabel &l) { l.setMinimumSize(40, 300); });
    QTest::newRow("another style")
        << Setup([](QLabel &l) { l.setStyle(QStyleFactory::create(QStringLiteral("Windows"))); });
}

// Measured once, then changed: the hints follow, as Qt's label's do. In a
// face of any size (the application's face has a few sizes only).
void PlainLabelTest::measuredAgainOnChange()
{
    QFETCH(Setup, change);
    const Pair labels(readings,
                      [](QLabel &l) { l.setFont(QFont(QStringLiteral("DejaVu Sans"), 10)); });
    compareHints(*labels.ours, *labels.qts);
    labels.apply(change);
    compareHints(*labels.ours, *labels.qts);
}

QTEST_MAIN(PlainLabelTest)
#include "plain_label_test.moc"
