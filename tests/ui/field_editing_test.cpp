// A field as assistive technology edits and measures it, and what a huge
// text costs it: its state, selection, ranges, character boxes and deletion
// through QAccessible, and the undo history over huge pastes.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <memory>

#include "tarnwell/application.h"
#include "tarnwell/form1.h"

#include "window_driver.h"

namespace {

// A text of the length Qt's own undo history would keep a huge entry for.
QString huge(QChar c)
{
    return QString(64 * 1024, c);
}

} // namespace

class FieldEditingTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { tarnwell::prepareApplication(); }
    void init();
    void cleanup() { form_.reset(); }

    void stateFollowsReadOnly_data();
    void stateFollowsReadOnly();
    void selectionRemovedByIndex();
    void rangesClampedToText_data();
    void rangesClampedToText();
    void deleteTextRemovesTheRange_data();
    void deleteTextRemovesTheRange();
    void characterBoxesFollowTheText();
    void characterBoxesMeasuredOncePerText();
    void hugeEditsStayOutOfTheUndoHistory_data();
    void hugeEditsStayOutOfTheUndoHistory();
    void smallEditsStillUndo();
    void historyForgottenWithoutAWord();
    void hugePasteLandsAtTheCaret();
    void hugeCutReachesTheClipboard();

  private:
    // Text7, on its tab, with the focus and `text` in it.
    QLineEdit *field(const QString &text);
    QAccessibleInterface *face() const { return QAccessible::queryAccessibleInterface(field_); }

    std::unique_ptr<tarnwell::Form1> form_;
    QLineEdit *field_ = nullptr;
};

void FieldEditingTest::init()
{
    form_ = tarnwell::openMainWindow([] {});
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

QLineEdit *FieldEditingTest::field(const QString &text)
{
    auto *row = form_->findChild<QTabBar *>();
    row->setCurrentIndex(driver::tabOfField(7));
    field_ = form_->findChild<QLineEdit *>(QStringLiteral("Text7"));
    field_->setFocus(Qt::MouseFocusReason);
    field_->setText(text);
    return field_;
}

void FieldEditingTest::stateFollowsReadOnly_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addRow("editable") << false;
    QTest::addRow("read-only") << true;
}

void FieldEditingTest::stateFollowsReadOnly()
{
    QFETCH(bool, readOnly);
    field(QStringLiteral("12"))->setReadOnly(readOnly);
    const QAccessible::State state = face()->state();
    QCOMPARE(bool(state.editable), !readOnly);
    QCOMPARE(bool(state.readOnly), readOnly);
    QVERIFY(state.selectableText);
}

void FieldEditingTest::selectionRemovedByIndex()
{
    field(QStringLiteral("12345"))->setSelection(1, 3);
    QAccessibleTextInterface *text = face()->textInterface();
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 1);
    QCOMPARE(end, 4);
    // A field has one selection: index 1 is none, and leaves it.
    text->removeSelection(1);
    QCOMPARE(field_->selectedText(), QStringLiteral("234"));
    text->removeSelection(0);
    QVERIFY(!field_->hasSelectedText());
    QCOMPARE(text->selectionCount(), 0);
    QCOMPARE(field_->text(), QStringLiteral("12345"));
}

void FieldEditingTest::rangesClampedToText_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("expected");
    QTest::addRow("whole, -1 for the end") << 0 << -1 << QStringLiteral("4700");
    QTest::addRow("inside") << 1 << 3 << QStringLiteral("70");
    QTest::addRow("start before the text") << -5 << 2 << QStringLiteral("47");
    QTest::addRow("end past the text") << 2 << 100 << QStringLiteral("00");
    QTest::addRow("start past the end") << 3 << 1 << QString();
    QTest::addRow("empty at the end") << 4 << 4 << QString();
}

void FieldEditingTest::rangesClampedToText()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, expected);
    field(QStringLiteral("4700"));
    QCOMPARE(face()->textInterface()->text(start, end), expected);
}

void FieldEditingTest::deleteTextRemovesTheRange_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("left");
    QTest::addRow("the middle") << 1 << 3 << QStringLiteral("125");
    QTest::addRow("the first character") << 0 << 1 << QStringLiteral("0.25");
    QTest::addRow("to the end") << 2 << 5 << QStringLiteral("10");
    QTest::addRow("everything") << 0 << 5 << QString();
}

void FieldEditingTest::deleteTextRemovesTheRange()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, left);
    field(QStringLiteral("10.25"));
    face()->editableTextInterface()->deleteText(start, end);
    QCOMPARE(field_->text(), left);
    QCOMPARE(field_->cursorPosition(), start);
}

// Each character's box stands where the field draws it: measured from the
// caret, the boxes abut from left to right, each its character's advance
// wide and the line's height tall; there is none outside the text.
void FieldEditingTest::characterBoxesFollowTheText()
{
    const QString digits = QStringLiteral("10.25");
    field(digits)->setCursorPosition(0);
    QAccessibleTextInterface *text = face()->textInterface();
    const QRect line = field_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetricsF metrics(field_->font());
    qreal advance = 0;
    for (int k = 0; k < digits.size(); ++k) {
        const QRect box = text->characterRect(k);
        const QPoint local = field_->mapFromGlobal(box.topLeft());
        QCOMPARE(local.x(), line.center().x() + qRound(advance));
        QCOMPARE(local.y(), line.top());
        QCOMPARE(box.height(), line.height());
        QCOMPARE(box.width(),
                 qRound(advance + metrics.horizontalAdvance(digits.at(k))) - qRound(advance));
        QVERIFY(box.width() > 0);
        advance += metrics.horizontalAdvance(digits.at(k));
    }
    QVERIFY(text->characterRect(-1).isEmpty());
    QVERIFY(text->characterRect(int(digits.size())).isEmpty());

    // With the caret at the end, the same boxes are measured from there.
    const QRect first = text->characterRect(0);
    field_->setCursorPosition(int(digits.size()));
    const QRect end = field_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QCOMPARE(field_->mapFromGlobal(text->characterRect(0).topLeft()).x(),
             end.center().x() - qRound(advance));
    QCOMPARE(text->characterRect(0).size(), first.size());
}

// A screen reader asks for the extents of a whole text one character's box
// at a time: the characters are measured once for the text, not from its
// start for each box, and once more when it changes.
void FieldEditingTest::characterBoxesMeasuredOncePerText()
{
    const int length = 16000;
    field(QString(length, QLatin1Char('3')));
    QAccessibleTextInterface *text = face()->textInterface();
    const auto measured = [this] { return field_->property("characterMeasures").toInt(); };
    const int before = measured();
    QRect all;
    for (int k = 0; k < length; ++k) {
        all |= text->characterRect(k);
    }
    QCOMPARE(measured(), before + length);
    QVERIFY(all.width() > length);
    field_->setText(QString(length, QLatin1Char('4')));
    for (int k = 0; k < length; k += 100) {
        (void)text->characterRect(k);
    }
    QCOMPARE(measured(), before + 2 * length);
}

void FieldEditingTest::hugeEditsStayOutOfTheUndoHistory_data()
{
    QTest::addColumn<int>("removal");
    QTest::addRow("Delete") << int(Qt::Key_Delete);
    QTest::addRow("Backspace") << int(Qt::Key_Backspace);
    QTest::addRow("a digit typed over it") << int(Qt::Key_5);
}

// A huge paste, select all and delete, over and over: Qt would keep an
// entry for each character of each, and never give the memory back.
void FieldEditingTest::hugeEditsStayOutOfTheUndoHistory()
{
    QFETCH(int, removal);
    field(QString());
    QGuiApplication::clipboard()->setText(huge(QLatin1Char('1')));
    for (int cycle = 0; cycle < 3; ++cycle) {
        QTest::keyClick(field_, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field_->text(), huge(QLatin1Char('1')));
        QCOMPARE(field_->cursorPosition(), field_->text().size());
        QVERIFY(!field_->isUndoAvailable());
        QTest::keyClick(field_, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field_, Qt::Key(removal));
        QCOMPARE(field_->text(), removal == Qt::Key_5 ? QStringLiteral("5") : QString());
        QCOMPARE(field_->isUndoAvailable(), removal == Qt::Key_5);
        QCoreApplication::processEvents();
        field_->clear();
    }
}

void FieldEditingTest::smallEditsStillUndo()
{
    field(QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("4700"));
    QTest::keyClick(field_, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(field_->isUndoAvailable());
    QTest::keyClick(field_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field_->text(), QString());
    QTest::keyClicks(field_, QStringLiteral("12"));
    QTest::keyClick(field_, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field_, Qt::Key_Delete);
    QTest::keyClick(field_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field_->text(), QStringLiteral("12"));
}

// A huge edit by another way (the context menu's Paste, a drop) is first
// recorded by Qt, then forgotten: the text, the caret and the selection stay,
// and nothing is told of it.
void FieldEditingTest::historyForgottenWithoutAWord()
{
    field(QStringLiteral("12"));
    QGuiApplication::clipboard()->setText(huge(QLatin1Char('7')));
    field_->paste();
    QVERIFY(field_->isUndoAvailable());
    field_->setSelection(10, -5); // the caret at 5, the selection 5 to 10
    const QSignalSpy moved(field_, &QLineEdit::cursorPositionChanged);
    const QSignalSpy selected(field_, &QLineEdit::selectionChanged);
    const QSignalSpy changed(field_, &QLineEdit::textChanged);
    QTRY_VERIFY(!field_->isUndoAvailable());
    QCOMPARE(field_->text(), QStringLiteral("12") + huge(QLatin1Char('7')));
    QCOMPARE(field_->selectionStart(), 5);
    QCOMPARE(field_->selectedText().size(), 5);
    QCOMPARE(field_->cursorPosition(), 5);
    QCOMPARE(moved.count() + selected.count() + changed.count(), 0);
}

void FieldEditingTest::hugePasteLandsAtTheCaret()
{
    field(QStringLiteral("12"))->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(huge(QLatin1Char('6')));
    QTest::keyClick(field_, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field_->text(), QStringLiteral("1") + huge(QLatin1Char('6')) + QStringLiteral("2"));
    QCOMPARE(field_->cursorPosition(), 1 + huge(QLatin1Char('6')).size());
}

void FieldEditingTest::hugeCutReachesTheClipboard()
{
    field(QStringLiteral("9") + huge(QLatin1Char('8')));
    QTest::keyClick(field_, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field_, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("9") + huge(QLatin1Char('8')));
    QCOMPARE(field_->text(), QString());
    QVERIFY(!field_->isUndoAvailable());
}

QTEST_MAIN(FieldEditingTest)
#include "field_editing_test.moc"
