// A long random session on the real window (offscreen, fixed seed): typing,
// pasting hostile clipboard texts, clearing fields, changing tabs and
// clicking the calculate buttons. After every step List1 must have its 21
// rows with the two notes, show nothing non-finite, and match what the core
// writes on an in-memory window given the same field texts and tab. Nothing
// may pile up: the window ends with exactly the objects it started with (in
// the sanitizer build LeakSanitizer checks the rest at exit).
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tarnwell/application.h"
#include "tarnwell/calculators.h"
#include "tarnwell/core.h"
#include "tarnwell/form1.h"
#include "tarnwell/memorywindow.h"

namespace tarnwell {
namespace {

constexpr int steps = 1500;

// What users paste: whole pages, huge numbers, control characters, other
// scripts, texts that only look like numbers.
QStringList hostilePastes()
{
    QStringList texts = {
        QStringLiteral("1e999999"),
        QStringLiteral("-1e999999"),
        QStringLiteral("1e-999999"),
        QStringLiteral("1.7976931348623157e308"),
        QStringLiteral("3.4028235677973366e38"),
        QStringLiteral("7.0e-46"),
        QStringLiteral("1024"),
        QStringLiteral("-1024"),
        QStringLiteral("inf"),
        QStringLiteral("NaN"),
        QStringLiteral("Infinity"),
        QStringLiteral("0x1p10"),
        QStringLiteral("&H10"),
        QStringLiteral("4,7 k\u03A9"),
        QStringLiteral("\u0434\u0435\u0441\u044F\u0442\u044C"),
        QStringLiteral("\u0661\u0662\u0663"), // Arabic-Indic digits
        QStringLiteral("\u202E1000\u202C"),   // right-to-left override
        QStringLiteral("1\u200B000"),         // zero-width space
        QStringLiteral("\U0001F525 12"),
        QStringLiteral("\x01\x02\x7f 5\r\n6\t7"),
        QStringLiteral(" \t\n 2 200 \n"),
    };
    texts << QStringLiteral("Resistor list\n\tR1 = 4.7k 5%\r\n\tR2 = 2k2\n") +
                 QStringLiteral("Lorem ipsum dolor sit amet, 12 V, 0.01 A\n").repeated(200);
    texts << QStringLiteral("9").repeated(100'000);
    texts << QStringLiteral("0.") + QStringLiteral("3").repeated(50'000);
    texts << QStringLiteral("1e") + QStringLiteral("9").repeated(5'000);
    return texts;
}

// What users type: numbers with units, groups, exponents and slips.
const std::vector<QString> pieces = {
    QStringLiteral("0"),      QStringLiteral("1"),      QStringLiteral("2"),
    QStringLiteral("4.7"),    QStringLiteral("9"),      QStringLiteral("."),
    QStringLiteral("e"),      QStringLiteral("E"),      QStringLiteral("-"),
    QStringLiteral("+"),      QStringLiteral(" "),      QStringLiteral("k"),
    QStringLiteral(","),      QStringLiteral("1000"),   QStringLiteral("e9"),
    QStringLiteral("e-9"),    QStringLiteral("$"),      QStringLiteral("\u00B5"),
    QStringLiteral("\u03A9"), QStringLiteral("\u0434"),
};

bool showsNonFinite(const QString &row)
{
    return row.contains(QLatin1String("inf"), Qt::CaseInsensitive) ||
           row.contains(QLatin1String("nan"), Qt::CaseInsensitive);
}

} // namespace

class WindowStress : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void randomSessionKeepsTheSheetWhole();

  private:
    QLineEdit *field(int number) const
    {
        return form_->findChild<QLineEdit *>(QStringLiteral("Text%1").arg(number));
    }
    void type(QLineEdit *target, std::mt19937 &random);
    void paste(QLineEdit *target, const QString &text);
    static void clear(QLineEdit *target);
    void calculate(int tab);
    void checkSheet(int step) const;

    std::unique_ptr<Form1> form_;
    QListWidget *list_ = nullptr;
    QTabBar *tabs_ = nullptr;
    // The core on plain memory, run alongside the window as the reference.
    MemoryWindow mirror_;
    Core reference_{mirror_};
};

void WindowStress::initTestCase()
{
    prepareApplication();
    form_ = openMainWindow([] { QFAIL("nothing in this session ends the program"); });
    list_ = form_->findChild<QListWidget *>(QStringLiteral("List1"));
    tabs_ = form_->findChild<QTabBar *>();
    QVERIFY(list_ != nullptr);
    QVERIFY(tabs_ != nullptr);
    for (int k = 1; k <= fieldCount; ++k) {
        QVERIFY(field(k) != nullptr);
    }
    reference_.load();
}

void WindowStress::type(QLineEdit *target, std::mt19937 &random)
{
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> count(1, 6);
    for (int k = count(random); k > 0; --k) {
        for (const QChar c : pieces[piece(random)]) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(target, c.toLatin1());
            } else {
                // keyClick takes only ASCII; a key with text stands for the rest.
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
            }
        }
    }
}

void WindowStress::paste(QLineEdit *target, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    const int before = target->text().size();
    QTest::keySequence(target, QKeySequence::Paste);
    // The paste must really arrive, or the session tests nothing.
    QCOMPARE(target->text().size(), before + text.size());
}

void WindowStress::clear(QLineEdit *target)
{
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
    QVERIFY(target->text().isEmpty());
}

void WindowStress::calculate(int tab)
{
    const Calculator &calculator = calculators.at(static_cast<std::size_t>(tab));
    auto *button = form_->findChild<QPushButton *>(QString::fromUtf8(
        calculator.button.data(), static_cast<qsizetype>(calculator.button.size())));
    QVERIFY(button != nullptr && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);

    for (int k = 1; k <= fieldCount; ++k) {
        mirror_.setField(static_cast<Field>(k), form_->fieldText(static_cast<Field>(k)));
    }
    mirror_.tab = form_->selectedTab();
    reference_.calculate(calculator);
}

void WindowStress::checkSheet(int step) const
{
    const QByteArray where = "after step " + QByteArray::number(step);
    QVERIFY2(list_->count() == sheetRows, where);
    QVERIFY2(list_->item(19)->text().toStdString() == note5, where);
    QVERIFY2(list_->item(20)->text().toStdString() == note1, where);
    for (int row = 0; row < sheetRows; ++row) {
        const QString text = list_->item(row)->text();
        QVERIFY2(!showsNonFinite(text), where + ": " + text.toUtf8());
        QVERIFY2(text.toStdString() == mirror_.rows.at(static_cast<std::size_t>(row)),
                 where + ", row " + QByteArray::number(row) + ": " + text.toUtf8());
    }
}

void WindowStress::randomSessionKeepsTheSheetWhole()
{
    const QStringList pastes = hostilePastes();
    const qsizetype objects = form_->findChildren<QObject *>().size();
    std::mt19937 random(20240613);
    std::uniform_int_distribution<int> action(0, 99);
    std::uniform_int_distribution<int> tab(0, static_cast<int>(calculators.size()) - 1);
    std::uniform_int_distribution<qsizetype> pasted(0, pastes.size() - 1);
    std::uniform_real_distribution<double> magnitude(-1, 8);
    int calculations = 0;
    int sheets = 0; // calculations that reached the result sheet

    for (int step = 0; step < steps; ++step) {
        const int current = tabs_->currentIndex();
        const int first = current == 0 ? 1 : current == 1 ? 5 : 7;
        const int count = current == 0 ? 4 : 2;
        QLineEdit *target = field(first + std::uniform_int_distribution<int>(0, count - 1)(random));
        const int a = action(random);
        if (a < 25) {
            // A plain value over the tables' range, typed into an emptied field.
            clear(target);
            const double value = std::pow(10.0, magnitude(random));
            QTest::keyClicks(target, QString::number(value, 'g', 1 + a % 8));
        } else if (a < 35) {
            type(target, random);
        } else if (a < 50) {
            if (a % 2 == 0) {
                clear(target); // a paste over the whole text, or into it
            }
            paste(target, pastes.at(pasted(random)));
        } else if (a < 55) {
            clear(target);
        } else if (a < 70) {
            const int next = tab(random);
            QTest::mouseClick(tabs_, Qt::LeftButton, {}, tabs_->tabRect(next).center());
            QCOMPARE(tabs_->currentIndex(), next);
        } else {
            calculate(current);
            ++calculations;
            sheets += mirror_.rows[3].empty() ? 0 : 1;
        }
        QCoreApplication::processEvents(); // paint what changed
        checkSheet(step);
        if (QTest::currentTestFailed()) {
            return;
        }
    }
    qInfo("%d steps, %d calculations, %d result sheets", steps, calculations, sheets);
    QVERIFY(calculations > steps / 4);
    QVERIFY(sheets > calculations / 10);
    QCOMPARE(form_->findChildren<QObject *>().size(), objects);
}

} // namespace tarnwell

QTEST_MAIN(tarnwell::WindowStress)
#include "window_stress_test.moc"
