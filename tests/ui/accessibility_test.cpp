// Form1 as assistive technology sees it, through QAccessible on Qt's
// offscreen platform: roles, names, label relations, what hidden tabs hide,
// and the result sheet read back as list items.

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <string_view>

#include "tarnwell/application.h"
#include "tarnwell/form1.h"
#include "tarnwell/layout.h"

#include "reference_sheet.h"
#include "window_driver.h"

using tarnwell::layout::Control;
using tarnwell::layout::Kind;

namespace {

QString qstring(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const Control &control(const QString &name)
{
    for (const Control &c : tarnwell::layout::controls) {
        if (qstring(c.name) == name) {
            return c;
        }
    }
    qFatal("no control %s in the layout", qPrintable(name));
}

// The prompt label whose text names `field`; null when none does.
const Control *promptOf(std::string_view field)
{
    for (const Control &c : tarnwell::layout::controls) {
        if (c.names == field) {
            return &c;
        }
    }
    return nullptr;
}

// Every interface reachable from `root` through child(), root included.
QList<QAccessibleInterface *> tree(QAccessibleInterface *root)
{
    QList<QAccessibleInterface *> all{root};
    for (qsizetype k = 0; k < all.size(); ++k) {
        for (int c = 0; c < all[k]->childCount(); ++c) {
            if (QAccessibleInterface *kid = all[k]->child(c)) {
                all << kid;
            }
        }
    }
    return all;
}

// The sheet's rows as a screen reader names them: an empty row "blank".
QStringList spoken(QStringList rows)
{
    for (QString &row : rows) {
        if (row.isEmpty()) {
            row = QStringLiteral("blank");
        }
    }
    return rows;
}

bool isContainer(QAccessible::Role role)
{
    return role == QAccessible::Client || role == QAccessible::Pane ||
           role == QAccessible::Grouping || role == QAccessible::Window;
}

// Each tab's caption, for the messages.
QString tabName(int tab)
{
    return driver::tabCaption(tab);
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { tarnwell::prepareApplication(); }
    void init();
    void cleanup() { form_.reset(); }

    void everyControl_data();
    void everyControl();
    void schematicLabelsStayReadable();
    void sheetReadAsItems();
    void nothingVisibleWithoutName_data();
    void nothingVisibleWithoutName();
    void outcomeAnnounced_data();
    void outcomeAnnounced();
    void fieldsToldApart();
    void fieldTextReadWhole_data();
    void fieldTextReadWhole();
    void tabSwitchKeys_data();
    void tabSwitchKeys();
    void tabSwitchKeyMatchingTwoShortcuts_data();
    void tabSwitchKeyMatchingTwoShortcuts();
    void sheetEnteredAtItsFirstRow_data();
    void sheetEnteredAtItsFirstRow();
    void menuStartsOnItsFirstEnabledItem_data();
    void menuStartsOnItsFirstEnabledItem();
    void rowsDescribedInContext_data();
    void rowsDescribedInContext();
    void sheetEnteredAtTheNewResult();
    void tableIndexesChecked_data();
    void tableIndexesChecked();
    void tabRowHoldsItsTabsOnly();
    void windowIsAFrameNamedByItsTitle();

    void hear(const QString &text)
    {
        if (heard_ != nullptr) {
            *heard_ << text;
        }
    }

  private:
    // The tab shown with the sheet of `texts` calculated on it, or Load's
    // sheet when there are none.
    void showSheet(int tab, const QStringList &texts)
    {
        if (texts.isEmpty()) {
            driver::selectTab(*form_, tab);
        } else {
            driver::calculate(*form_, tab, texts);
        }
    }

    QStringList *heard_ = nullptr;
    QAccessibleInterface *window() const
    {
        return QAccessible::queryAccessibleInterface(form_.get());
    }
    QAccessibleInterface *face(const QString &name) const
    {
        return QAccessible::queryAccessibleInterface(form_->findChild<QWidget *>(name));
    }
    // The first interface of the window's tree with this role and name that
    // assistive technology is shown, after `skip` earlier ones.
    QAccessibleInterface *shown(QAccessible::Role role, const QString &name, int skip = 0) const;

    std::unique_ptr<tarnwell::Form1> form_;
};

void AccessibilityTest::init()
{
    form_ = tarnwell::openMainWindow([] {});
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

QAccessibleInterface *AccessibilityTest::shown(QAccessible::Role role, const QString &name,
                                               int skip) const
{
    for (QAccessibleInterface *face : tree(window())) {
        if (face->role() == role && face->text(QAccessible::Name) == name &&
            !face->state().invisible && skip-- == 0) {
            return face;
        }
    }
    return nullptr;
}

void AccessibilityTest::everyControl_data()
{
    // One row per control of the layout; what each must show follows from
    // its kind and the layout's texts.
    QTest::addColumn<QString>("name");
    for (const Control &c : tarnwell::layout::controls) {
        const QString where = c.container == tarnwell::layout::window
                                  ? QStringLiteral("on the window")
                                  : QStringLiteral("on ") + tabName(c.container);
        static constexpr const char *kinds[] = {
            "tab control", "list box", "push button", "text field", "label", "line", "rectangle"};
        const QString row = qstring(c.name) + QLatin1Char(' ') + kinds[static_cast<int>(c.kind)] +
                            QLatin1Char(' ') + where;
        QTest::newRow(qPrintable(row)) << qstring(c.name);
    }
}

void AccessibilityTest::everyControl()
{
    QFETCH(QString, name);
    const Control &c = control(name);
    QAccessibleInterface *face = this->face(name);
    QVERIFY(face != nullptr);
    const bool drawing = c.kind == Kind::Line || c.kind == Kind::Rectangle;

    switch (c.kind) {
    case Kind::TabControl: {
        // A container; its row of captions is the page tab list.
        QVERIFY(isContainer(face->role()));
        QAccessibleInterface *row =
            QAccessible::queryAccessibleInterface(form_->findChild<QTabBar *>());
        QCOMPARE(row->role(), QAccessible::PageTabList);
        QCOMPARE(row->parent()->object(), face->object());
        QStringList captions;
        for (int k = 0; k < row->childCount(); ++k) {
            if (row->child(k)->role() == QAccessible::PageTab) {
                captions << row->child(k)->text(QAccessible::Name);
            }
        }
        QCOMPARE(captions.mid(0, 3), (QStringList{"Dividers", "Series/Parallel", "Parallel"}));
        QCOMPARE(captions.size(), static_cast<qsizetype>(tarnwell::calculators.size()));
        for (int tab = 0; tab < captions.size(); ++tab) {
            QCOMPARE(captions[tab], tabName(tab));
        }
        break;
    }
    case Kind::ListBox:
        QCOMPARE(face->role(), QAccessible::List);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Result sheet"));
        break;
    case Kind::PushButton:
        QCOMPARE(face->role(), QAccessible::Button);
        QCOMPARE(face->text(QAccessible::Name), qstring(c.text).remove(QLatin1Char('&')));
        QVERIFY(face->actionInterface() != nullptr);
        break;
    case Kind::TextField: {
        QCOMPARE(face->role(), QAccessible::EditableText);
        const Control *prompt = promptOf(c.name);
        QVERIFY(prompt != nullptr);
        QCOMPARE(face->text(QAccessible::Name), qstring(prompt->text));
        // LABELLED_BY its prompt, and the prompt LABEL_FOR it.
        QAccessibleInterface *label = this->face(qstring(prompt->name));
        const auto labels = face->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.front().first->object(), label->object());
        const auto labelled = label->relations(QAccessible::Labelled);
        QCOMPARE(labelled.size(), 1);
        QCOMPARE(labelled.front().first->object(), face->object());
        QVERIFY(face->editableTextInterface() != nullptr);
        break;
    }
    case Kind::Label:
        QCOMPARE(face->role(), QAccessible::StaticText);
        QCOMPARE(face->text(QAccessible::Name), qstring(c.text));
        break;
    case Kind::Line:
    case Kind::Rectangle:
        // The schematic's drawing is not there for assistive technology.
        QCOMPARE(face->parent()->indexOfChild(face), -1);
        break;
    }

    // Shown on its own tab (or always, on the window), hidden on the others;
    // the drawing never.
    for (int tab = 0; tab < static_cast<int>(tarnwell::calculators.size()); ++tab) {
        driver::selectTab(*form_, tab);
        QCOMPARE(form_->selectedTab(), tab);
        const bool visible =
            !drawing && (c.container == tarnwell::layout::window || c.container == tab);
        QVERIFY2(face->state().invisible == !visible, qPrintable(tabName(tab)));
        // A hidden tab's controls are not in the tree at all, so a screen
        // reader never meets them hidden and keeps them so.
        QCOMPARE(tree(window()).contains(face), visible);
    }
}

void AccessibilityTest::schematicLabelsStayReadable()
{
    // With the drawing left out, the schematic is its labels, top to bottom.
    driver::selectTab(*form_, 0);
    QStringList read;
    for (const char *name : {"Label1", "Label5", "Label3", "Label4", "Label2"}) {
        QAccessibleInterface *label = face(QLatin1String(name));
        QVERIFY(!label->state().invisible);
        QVERIFY(tree(window()).contains(label));
        read << label->text(QAccessible::Name);
    }
    QCOMPARE(read, (QStringList{"Vin", "R2", "Vout", "R1", "Gnd"}));
    // And so they come in the tree, as flat review and a walk read them.
    QStringList walked;
    for (QAccessibleInterface *face : tree(window())) {
        if (read.contains(face->text(QAccessible::Name)) &&
            face->role() == QAccessible::StaticText) {
            walked << face->text(QAccessible::Name);
        }
    }
    QCOMPARE(walked, read);
    QStringList drawn;
    for (QAccessibleInterface *face : tree(window())) {
        if (face->role() == QAccessible::Graphic) {
            drawn << face->object()->objectName();
        }
    }
    QCOMPARE(drawn, QStringList{});
}

void AccessibilityTest::sheetReadAsItems()
{
    // The worked example, done as a screen-reader user does it: the tab
    // chosen through the page tab list, the texts set through the fields'
    // editable text, "Calculate" pressed through its action.
    QAccessibleInterface *tab = shown(QAccessible::PageTab, QStringLiteral("Series/Parallel"));
    QVERIFY(tab != nullptr);
    tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(form_->selectedTab(), 1);
    const QStringList texts{"1000", "2200"};
    for (int k = 0; k < texts.size(); ++k) {
        QAccessibleInterface *field =
            shown(QAccessible::EditableText, QStringLiteral("Enter a Resistor value"), k);
        QVERIFY(field != nullptr);
        field->editableTextInterface()->insertText(0, texts[k]);
        QCOMPARE(field->text(QAccessible::Value), texts[k]);
    }
    QAccessibleInterface *calculate = shown(QAccessible::Button, QStringLiteral("Calculate"));
    QVERIFY(calculate != nullptr);
    QCOMPARE(calculate->object()->objectName(), QStringLiteral("Command3"));
    calculate->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

    QAccessibleInterface *sheet = shown(QAccessible::List, QStringLiteral("Result sheet"));
    QVERIFY(sheet != nullptr);
    const auto items = [sheet] {
        QStringList read;
        for (int k = 0; k < sheet->childCount(); ++k) {
            const QAccessibleInterface *item = sheet->child(k);
            if (item->role() == QAccessible::ListItem && !item->state().invisible) {
                read << item->text(QAccessible::Name);
            }
        }
        return read;
    };
    // The press is a button's animated click, which ends a moment later.
    QTRY_COMPARE(items(), spoken(referenceSheet(1, texts)));
}

void AccessibilityTest::nothingVisibleWithoutName_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("texts"); // none: the sheet as Load leaves it
    QTest::newRow("Dividers at start") << 0 << QStringList{};
    QTest::newRow("Series/Parallel at start") << 1 << QStringList{};
    QTest::newRow("Parallel at start") << 2 << QStringList{};
    QTest::newRow("Dividers after a loaded divider")
        << 0 << QStringList{"10000", "12", "5", "0.0001"};
    QTest::newRow("Series/Parallel after the worked example") << 1 << QStringList{"1000", "2200"};
    QTest::newRow("Parallel after a parallel sheet") << 2 << QStringList{"687.5", "2200"};
}

void AccessibilityTest::nothingVisibleWithoutName()
{
    QFETCH(int, tab);
    QFETCH(QStringList, texts);
    showSheet(tab, texts);
    const QStringList sheet = referenceSheet(tab, texts);
    QAccessibleInterface *list = face(QStringLiteral("List1"));
    int shownCount = 0;
    for (QAccessibleInterface *face : tree(window())) {
        if (face->state().invisible || !face->text(QAccessible::Name).isEmpty()) {
            continue;
        }
        ++shownCount;
        // Not even a blank line of the sheet: its item is named "blank".
        QVERIFY2(isContainer(face->role()),
                 qPrintable(QStringLiteral("unnamed role %1, object %2")
                                .arg(int(face->role()))
                                .arg(face->object() != nullptr ? face->object()->objectName()
                                                               : QStringLiteral("none"))));
    }
    QVERIFY(shownCount > 0); // the tab control at least
    // Each row by its text, an empty one as "blank".
    QStringList named;
    for (int k = 0; k < list->childCount(); ++k) {
        named << list->child(k)->text(QAccessible::Name);
    }
    QCOMPARE(named, spoken(sheet));
}

void AccessibilityTest::outcomeAnnounced_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("words");
    QTest::newRow("Series/Parallel: R1 then R2")
        << 1 << QStringList{"1000", "2200"}
        << "R1 calculated series value= 3,200. R2 calculated parallel value= 687.5";
    QTest::newRow("Parallel: R1 alone")
        << 2 << QStringList{"687.5", "2200"} << "R1 calculated value= 1,000.";
    QTest::newRow("Dividers: R1 and R2")
        << 0 << QStringList{"10000", "12", "5", "0.0001"}
        << "R1 calulated value= 4,166.7. R2 calulated value= 5,384.6";
    QTest::newRow("Dividers stopped by a zero Vin")
        << 0 << QStringList{"10000", "0", "5", "0"}
        << "Vin is zero: the sheet keeps the previous result";
    QTest::newRow("Dividers with nothing typed")
        << 0 << QStringList{}
        << "the desired load is empty: read as zero; the sheet keeps the previous result";
    QTest::newRow("Dividers with a zero load typed")
        << 0 << QStringList{"-0", "12", "5", "0"}
        << "the desired load is zero: the sheet keeps the previous result";
    QTest::newRow("Dividers with blanks for Vout")
        << 0 << QStringList{"10000", "12", " \t ", "0"}
        << "Vout is empty: read as zero; the sheet keeps the previous result";
    QTest::newRow("Dividers with letters for Vin")
        << 0 << QStringList{"10000", "abc", "5", "0"}
        << "Vin \"abc\" has no number: read as zero; the sheet keeps the previous result";
    QTest::newRow("Dividers with a long text of no number for Vout")
        << 0 << QStringList{"10000", "12", "five volts and a bit", "0"}
        << "Vout \"five volts and a bit\" has no number: read as zero; the sheet keeps the "
           "previous result";
    QTest::newRow("Dividers with a longer text of no number for Vout")
        << 0 << QStringList{"10000", "12", "five volts and a half", "0"}
        << "Vout has no number: read as zero; the sheet keeps the previous result";
    QTest::newRow("Series/Parallel with the second resistor empty")
        << 1 << QStringList{"1000", ""}
        << "the second resistor is empty: read as zero; no value calculated";
    QTest::newRow("Series/Parallel stopped by a zero first resistor")
        << 1 << QStringList{"0", "2200"} << "the first resistor is zero: no value calculated";
    QTest::newRow("Parallel stopped by a zero known value")
        << 2 << QStringList{"5", "0"} << "the known value is zero: no value calculated";
    QTest::newRow("Parallel with equal values")
        << 2 << QStringList{"1024", "1024"} << "R1 has no finite value: no value calculated";
    QTest::newRow("Series/Parallel with a number beyond range")
        << 1 << QStringList{"1e309", "1"}
        << "the first resistor is out of range: no value calculated";
}

void AccessibilityTest::outcomeAnnounced()
{
    // Each calculation is told as a notification, the same one twice as
    // often as it comes, and the focus stays where it was. (Qt's offscreen
    // platform delivers no accessibility events; the bus test hears them.)
    QFETCH(int, tab);
    QFETCH(QStringList, texts);
    QFETCH(QString, words);
    driver::calculate(*form_, tab, texts);
    auto *announcer = qApp->findChild<QObject *>(QStringLiteral("announcer"));
    QVERIFY(announcer != nullptr);
    QAccessibleInterface *note = QAccessible::queryAccessibleInterface(announcer);
    QCOMPARE(note->role(), QAccessible::Notification);
    QCOMPARE(note->parent()->object(), form_.get());
    QCOMPARE(note->text(QAccessible::Name), words);
    QCOMPARE(window()->indexOfChild(note), -1); // nothing to meet in the tree

    QStringList heard;
    const QMetaObject::Connection listening =
        connect(announcer, SIGNAL(announced(QString)), this, SLOT(hear(QString)));
    heard_ = &heard;
    auto *button = form_->findChild<QPushButton *>(QLatin1String(driver::tabButtons[tab]));
    QWidget *focus = QApplication::focusWidget();
    button->click();
    button->click();
    heard_ = nullptr;
    disconnect(listening);
    QCOMPARE(QApplication::focusWidget(), focus);
    QCOMPARE(heard, (QStringList{words, words}));
}

void AccessibilityTest::fieldsToldApart()
{
    // No two fields sound alike: name and description together differ, the
    // two Series/Parallel fields by "first" and "second resistor".
    QStringList heard;
    for (int number = 1; number <= 8; ++number) {
        QAccessibleInterface *field = face(QStringLiteral("Text%1").arg(number));
        heard << field->text(QAccessible::Name) + QLatin1Char('|') +
                     field->text(QAccessible::Description);
    }
    for (int k = 0; k < heard.size(); ++k) {
        QCOMPARE(heard.count(heard[k]), 1);
    }
    QVERIFY(face("Text5")->text(QAccessible::Description).startsWith("first resistor"));
    QCOMPARE(face("Text6")->text(QAccessible::Description), QStringLiteral("second resistor"));
    // The texts that belong to no control are heard with the tab's first
    // field: the schematic top to bottom, the explanations, Parallel's rule.
    const auto described = [this](const char *field, const char *label) {
        return face(QLatin1String(field))
            ->text(QAccessible::Description)
            .contains(face(QLatin1String(label))->text(QAccessible::Name));
    };
    QVERIFY(described("Text5", "Label10"));
    QVERIFY(described("Text7", "Label13"));
    QVERIFY(described("Text7", "Label16"));
    QVERIFY(face("Text1")->text(QAccessible::Description).endsWith("Vin. R2. Vout. R1. Gnd"));
}

void AccessibilityTest::fieldTextReadWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("2200") << "2200";
    QTest::newRow("0.0001") << "0.0001";
    QTest::newRow("0") << "0";
    QTest::newRow("empty") << "";
    QTest::newRow("two words") << "4.7 k";
}

void AccessibilityTest::fieldTextReadWhole()
{
    // At every offset, one attribute run covers the whole text, and every
    // boundary query answers: the line is the whole text (also just past
    // its end, where Qt 6.4's own walk never ends), the characters and the
    // words put together give the text back.
    QFETCH(QString, text);
    driver::selectTab(*form_, 2);
    auto *field = form_->findChild<QLineEdit *>(QStringLiteral("Text8"));
    field->setText(text);
    QAccessibleTextInterface *read = face(QStringLiteral("Text8"))->textInterface();
    QVERIFY(read != nullptr);
    const int length = static_cast<int>(text.size());
    QCOMPARE(read->characterCount(), length);
    for (int offset = 0; offset <= length; ++offset) {
        int start = -1;
        int end = -1;
        QCOMPARE(read->attributes(offset, &start, &end), QString());
        QCOMPARE((QList<int>{start, end}), (QList<int>{0, length}));
        for (const auto kind : {QAccessible::LineBoundary, QAccessible::SentenceBoundary,
                                QAccessible::ParagraphBoundary, QAccessible::NoBoundary}) {
            QCOMPARE(read->textAtOffset(offset, kind, &start, &end), text);
            QCOMPARE(read->textBeforeOffset(offset, kind, &start, &end), QString());
            QCOMPARE(read->textAfterOffset(offset, kind, &start, &end), QString());
        }
    }
    for (const auto kind : {QAccessible::CharBoundary, QAccessible::WordBoundary}) {
        QString joined;
        int start = 0;
        int end = 0;
        for (int offset = 0; offset < length; offset = end) {
            joined += read->textAtOffset(offset, kind, &start, &end);
            QCOMPARE(start, offset);
            QVERIFY(end > offset);
            // The piece after the one before is this one again.
            int s = 0;
            int e = 0;
            if (offset > 0) {
                read->textBeforeOffset(offset, kind, &s, &e);
                QCOMPARE(read->textAfterOffset(s, kind, &s, &e), text.mid(start, end - start));
            }
        }
        QCOMPARE(joined, text);
        QCOMPARE(read->textAtOffset(length, kind, &start, &end), QString());
        QCOMPARE(read->textAtOffset(length + 1, kind, &start, &end), QString());
        QCOMPARE(start, -1);
    }
}

void AccessibilityTest::tabSwitchKeys_data()
{
    QTest::addColumn<QString>("from"); // the control with the focus
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("tab"); // the tab then shown, from the initial one
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // The tab row goes round: after the last tab comes the first.
    const int tabs = static_cast<int>(tarnwell::calculators.size());
    const int next = (tarnwell::layout::initialTab + 1) % tabs;
    const int previous = (tarnwell::layout::initialTab + tabs - 1) % tabs;
    QTest::newRow("Ctrl+Tab on the last tab's row, round to Dividers")
        << "last tab row" << int(Qt::Key_Tab) << ctrl << 0;
    QTest::newRow("Ctrl+Tab on the tab row") << "tab row" << int(Qt::Key_Tab) << ctrl << next;
    QTest::newRow("Ctrl+PageDown in a field") << "Text8" << int(Qt::Key_PageDown) << ctrl << next;
    QTest::newRow("Ctrl+Shift+Tab in the sheet")
        << "List1" << int(Qt::Key_Tab) << ctrlShift << previous;
    QTest::newRow("Ctrl+Shift+Backtab on Exit")
        << "Command2" << int(Qt::Key_Backtab) << ctrlShift << previous;
    QTest::newRow("Ctrl+PageUp on Calculate")
        << "Command4" << int(Qt::Key_PageUp) << ctrl << previous;
}

void AccessibilityTest::tabSwitchKeys()
{
    // From anywhere in the window; the focus then stands on the tab row,
    // where a screen reader names the new tab.
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, tab);
    auto *row = form_->findChild<QTabBar *>();
    if (from == QLatin1String("last tab row")) {
        driver::selectTab(*form_, static_cast<int>(tarnwell::calculators.size()) - 1);
    }
    QWidget *start =
        from.endsWith(QLatin1String("tab row")) ? row : form_->findChild<QWidget *>(from);
    start->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), start);
    QTest::keyClick(start, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form_->selectedTab(), tab);
    QCOMPARE(QApplication::focusWidget(), row);
    QCOMPARE(face(QString::fromLatin1(driver::tabButtons[tab]))->state().invisible, false);
}

void AccessibilityTest::tabSwitchKeyMatchingTwoShortcuts_data()
{
    QTest::addColumn<QKeySequence>("key"); // one of the shortcuts the press matches
    QTest::addColumn<int>("tab");          // the tab then shown, from Parallel
    const auto ctrlShift = Qt::CTRL | Qt::SHIFT;
    QTest::newRow("ISO_Left_Tab as Ctrl+Shift+Backtab")
        << QKeySequence(ctrlShift | Qt::Key_Backtab) << 1;
    QTest::newRow("ISO_Left_Tab as Ctrl+Shift+Tab") << QKeySequence(ctrlShift | Qt::Key_Tab) << 1;
}

void AccessibilityTest::tabSwitchKeyMatchingTwoShortcuts()
{
    // X gives Ctrl+Shift+Tab as ISO_Left_Tab, which Qt matches to both
    // Ctrl+Shift+Tab and Ctrl+Shift+Backtab and delivers as ambiguous.
    QFETCH(QKeySequence, key);
    QFETCH(int, tab);
    form_->findChild<QWidget *>(QStringLiteral("List1"))->setFocus(Qt::TabFocusReason);
    QShortcut *matched = nullptr;
    for (QShortcut *shortcut : form_->findChildren<QShortcut *>()) {
        if (shortcut->keys().contains(key)) {
            matched = shortcut;
        }
    }
    QVERIFY(matched != nullptr);
    emit matched->activatedAmbiguously();
    QCOMPARE(form_->selectedTab(), tab);
    QCOMPARE(QApplication::focusWidget(), form_->findChild<QTabBar *>());
}

void AccessibilityTest::sheetEnteredAtItsFirstRow_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("tabs"); // Tab presses from the tab row to the sheet
    QTest::newRow("Parallel at start") << 2 << QStringList{} << 2;
    QTest::newRow("Series/Parallel after the worked example")
        << 1 << QStringList{"1000", "2200"} << 2;
    QTest::newRow("Dividers after a loaded divider")
        << 0 << QStringList{"10000", "12", "5", "0.0001"} << 3;
}

void AccessibilityTest::sheetEnteredAtItsFirstRow()
{
    // Arriving with Tab, row 0 is current (and named), nothing highlighted,
    // and the first Down goes to row 1.
    QFETCH(int, tab);
    QFETCH(QStringList, texts);
    QFETCH(int, tabs);
    showSheet(tab, texts);
    auto *row = form_->findChild<QTabBar *>();
    row->setFocus(Qt::OtherFocusReason);
    for (int k = 0; k < tabs; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    auto *list = form_->findChild<QListWidget *>(QStringLiteral("List1"));
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(list->selectedItems().size(), 0);
    QAccessibleInterface *current = face(QStringLiteral("List1"))->focusChild();
    QVERIFY(current != nullptr);
    QCOMPARE(current->text(QAccessible::Name), spoken(referenceSheet(tab, texts)).at(0));
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
}

void AccessibilityTest::menuStartsOnItsFirstEnabledItem_data()
{
    QTest::addColumn<int>("highlight"); // the row clicked first; -1: none
    QTest::addColumn<QString>("current");
    QTest::newRow("no row highlighted: Copy row passed over") << -1 << "copySheet";
    QTest::newRow("row 0 highlighted") << 0 << "copyRow";
}

void AccessibilityTest::menuStartsOnItsFirstEnabledItem()
{
    QFETCH(int, highlight);
    QFETCH(QString, current);
    driver::calculate(*form_, 1, {"1000", "2200"});
    auto *list = form_->findChild<QListWidget *>(QStringLiteral("List1"));
    list->setFocus(Qt::TabFocusReason);
    if (highlight >= 0) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(highlight)).center());
    }
    QTest::keyClick(list, Qt::Key_Menu);
    auto *menu = form_->findChild<QMenu *>(QStringLiteral("List1Menu"));
    QVERIFY(menu != nullptr);
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(menu->activeAction() != nullptr);
    QCOMPARE(menu->activeAction()->objectName(), current);
    // Closed with Esc, the focus is back on the sheet, on the row it was on.
    const int row = list->currentRow();
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->currentRow(), row);
}

void AccessibilityTest::rowsDescribedInContext_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("described"); // row: description, the others none
    const QString none = QStringLiteral(": no standard value on that side");
    const QStringList notes{"19: range note", "20: range note"};
    QTest::newRow("Load's sheet: the notes only") << 2 << QStringList{} << notes;
    QTest::newRow("Series/Parallel 1000 2200: both values, every section")
        << 1 << QStringList{"1000", "2200"}
        << QStringList{"4: R1, 5 % value below" + none, "5: R1, 5 % value above",
                       "8: R2, 5 % value below",        "9: R2, 5 % value above" + none,
                       "12: R1, 1 % value below",       "13: R1, 1 % value above",
                       "16: R2, 1 % value below",       "17: R2, 1 % value above"} +
               notes;
    QTest::newRow("Parallel 687.5 2200: R1's sections alone")
        << 2 << QStringList{"687.5", "2200"}
        << QStringList{"4: R1, 5 % value below", "5: R1, 5 % value above" + none,
                       "12: R1, 1 % value below", "13: R1, 1 % value above"} +
               notes;
    QTest::newRow("Series/Parallel stopped by a zero: the notes only")
        << 1 << QStringList{"0", "2200"} << notes;
}

void AccessibilityTest::rowsDescribedInContext()
{
    // Where Am I gives each row's place in the sheet; a blank row of a
    // section written says that side has no standard value.
    QFETCH(int, tab);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, described);
    showSheet(tab, texts);
    QAccessibleInterface *sheet = face(QStringLiteral("List1"));
    QVERIFY(sheet != nullptr);
    QCOMPARE(sheet->childCount(), 21);
    QStringList read;
    for (int k = 0; k < sheet->childCount(); ++k) {
        const QString description = sheet->child(k)->text(QAccessible::Description);
        if (!description.isEmpty()) {
            read << QStringLiteral("%1: %2").arg(k).arg(description);
        }
    }
    QCOMPARE(read, described);
}

void AccessibilityTest::sheetEnteredAtTheNewResult()
{
    // Left on a blank row, the sheet is entered after the next calculation
    // at its first row, which a screen reader names; the highlight stays
    // where the user left it, and a calculation made from within the sheet
    // leaves the current row alone.
    auto *list = form_->findChild<QListWidget *>(QStringLiteral("List1"));
    driver::calculate(*form_, 1, {"1000", "2200"});
    list->setFocus(Qt::TabFocusReason);
    for (int k = 0; k < 4; ++k) {
        QTest::keyClick(list, Qt::Key_Down);
    }
    QCOMPARE(list->currentRow(), 4);
    QTest::keyClick(list, Qt::Key_C, Qt::AltModifier); // Calculate, from the sheet
    QCOMPARE(list->currentRow(), 4);
    auto *tabRow = form_->findChild<QTabBar *>();
    tabRow->setFocus(Qt::TabFocusReason);
    driver::calculate(*form_, 1, {"4700", "1000"});
    list->setFocus(Qt::TabFocusReason);
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(list->selectedItems().size(), 1);
    QCOMPARE(list->row(list->selectedItems().front()), 4);
    QAccessibleInterface *current = face(QStringLiteral("List1"))->focusChild();
    QVERIFY(current != nullptr);
    QCOMPARE(current->text(QAccessible::Name), referenceSheet(1, {"4700", "1000"}).at(0));
    // Entered again without a calculation: where it was left.
    QTest::keyClick(list, Qt::Key_Down);
    tabRow->setFocus(Qt::TabFocusReason);
    list->setFocus(Qt::TabFocusReason);
    QCOMPARE(list->currentRow(), 1);
}

void AccessibilityTest::tableIndexesChecked_data()
{
    // Any list or table view has the checked interface: the sheet, and a
    // table with rows but no columns, as the Standard parts window shows
    // while it has no parts, whether a table widget or a view of a model.
    QTest::addColumn<QString>("view");
    QTest::newRow("the sheet") << "sheet";
    QTest::newRow("a table widget, 3 rows, 0 columns") << "table widget";
    QTest::newRow("a table view of a model, 3 rows, 0 columns") << "table view";
    QTest::newRow("a table widget, 2 rows, 2 columns") << "filled table widget";
}

void AccessibilityTest::tableIndexesChecked()
{
    QFETCH(QString, view);
    std::unique_ptr<QWidget> own;
    QStandardItemModel model(3, 0);
    QAbstractItemView *shownView = nullptr;
    if (view == QLatin1String("sheet")) {
        shownView = form_->findChild<QListWidget *>(QStringLiteral("List1"));
    } else if (view == QLatin1String("table view")) {
        auto *table = new QTableView;
        table->setModel(&model);
        own.reset(table);
        shownView = table;
    } else {
        const bool filled = view == QLatin1String("filled table widget");
        auto *table = new QTableWidget(filled ? 2 : 3, filled ? 2 : 0);
        own.reset(table);
        shownView = table;
    }
    shownView->show();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(shownView);
    QVERIFY(face != nullptr);
    QAccessibleTableInterface *table = face->tableInterface();
    QVERIFY(table != nullptr);
    const int rows = table->rowCount();
    const int columns = table->columnCount();
    for (int k = -2; k < face->childCount() + 3; ++k) {
        QCOMPARE(face->child(k) != nullptr, k >= 0 && k < face->childCount());
    }
    for (int r = -2; r < rows + 3; ++r) {
        const bool hasRow = r >= 0 && r < rows;
        for (int c = -2; c < columns + 3; ++c) {
            const bool inside = hasRow && c >= 0 && c < columns;
            QAccessibleInterface *cell = table->cellAt(r, c);
            QVERIFY(cell != nullptr); // Qt's bridge reads every cell it asks for
            QAccessibleTableCellInterface *place = cell->tableCellInterface();
            QVERIFY(place != nullptr);
            QCOMPARE(place->rowExtent(), inside ? 1 : 0);
            QCOMPARE(place->columnExtent(), inside ? 1 : 0);
            QCOMPARE(place->rowIndex(), inside ? r : -1);
            QCOMPARE(place->columnIndex(), inside ? c : -1);
            QCOMPARE(face->indexOfChild(cell) >= 0, inside);
            if (!inside) {
                QVERIFY(!place->isSelected());
                QVERIFY(place->rowHeaderCells().isEmpty());
                QVERIFY(place->columnHeaderCells().isEmpty());
            }
        }
        if (!hasRow) {
            QVERIFY(!table->isRowSelected(r));
            QVERIFY(!table->selectRow(r));
            QVERIFY(!table->unselectRow(r));
            QCOMPARE(table->rowDescription(r), QString());
        }
    }
    for (int c = -2; c < columns + 3; ++c) {
        if (c < 0 || c >= columns) {
            QVERIFY(!table->isColumnSelected(c));
            QVERIFY(!table->selectColumn(c));
            QVERIFY(!table->unselectColumn(c));
            QCOMPARE(table->columnDescription(c), QString());
        }
    }
    QCOMPARE(table->selectedCellCount(), 0);
}

void AccessibilityTest::tabRowHoldsItsTabsOnly()
{
    // Its hidden scroll buttons are no children: the first tab is "1 of 3".
    QAccessibleInterface *row =
        QAccessible::queryAccessibleInterface(form_->findChild<QTabBar *>());
    QVERIFY(row != nullptr);
    QCOMPARE(row->role(), QAccessible::PageTabList);
    QCOMPARE(row->childCount(), 3);
    for (int k = -1; k < 6; ++k) {
        QAccessibleInterface *tab = row->child(k);
        QCOMPARE(tab != nullptr, k >= 0 && k < 3);
        if (tab != nullptr) {
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->text(QAccessible::Name), tabName(k));
            QCOMPARE(row->indexOfChild(tab), k);
            QCOMPARE(tab->parent(), row);
        }
    }
    for (auto *button : form_->findChild<QTabBar *>()->findChildren<QWidget *>()) {
        QCOMPARE(row->indexOfChild(QAccessible::queryAccessibleInterface(button)), -1);
    }
}

void AccessibilityTest::windowIsAFrameNamedByItsTitle()
{
    // A frame, whose name a screen reader reads as the window's title.
    QCOMPARE(window()->role(), QAccessible::Window);
    QCOMPARE(window()->text(QAccessible::Name), QStringLiteral("Tarnwell"));
    QCOMPARE(window()->parent()->role(), QAccessible::Application);
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
