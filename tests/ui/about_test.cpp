// The About box: opened from the sheet's context menu and by F1, what it
// says (the documents it names are where the install rules put them), what
// a screen reader is given of it, and Escape; on Qt's offscreen platform.
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "tarnwell/application.h"
#include "tarnwell/form1.h"
#include "window/aboutbox.h"
#include "window_driver.h"

class AboutTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { tarnwell::prepareApplication(); }
    void init();
    void cleanup() { form_.reset(); }
    void lastItemOfTheMenu();
    void f1_data();
    void f1();
    void namesTheInstalledDocuments();
    void readByAScreenReader();
    void escapeCloses();

  private:
    [[nodiscard]] QMessageBox *box() const
    {
        return form_->findChild<QMessageBox *>(QStringLiteral("AboutBox"));
    }
    // The window's own top-level widgets that are shown.
    [[nodiscard]] static QWidgetList shownWindows();
    void pressF1(QWidget *where);

    std::unique_ptr<tarnwell::Form1> form_;
};

void AboutTest::init()
{
    form_ = tarnwell::openMainWindow([] {});
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

QWidgetList AboutTest::shownWindows()
{
    QWidgetList shown;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            shown << w;
        }
    }
    return shown;
}

void AboutTest::pressF1(QWidget *where)
{
    form_->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), form_.get());
    where->setFocus(Qt::TabFocusReason);
    QTest::keyClick(where, Qt::Key_F1);
}

void AboutTest::lastItemOfTheMenu()
{
    auto *list = form_->findChild<QListWidget *>(QStringLiteral("List1"));
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Menu);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    // The menu's items as they were, then apart from them the About box.
    QStringList items;
    for (const QAction *a : menu->actions()) {
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    QCOMPARE(items, (QStringList{"Copy row", "Copy sheet", "-", "Standard parts...", "-",
                                 "About Tarnwell"}));
    QAction *about = menu->actions().last();
    QVERIFY(about->isEnabled());
    QCOMPARE(about->shortcut(), QKeySequence(Qt::Key_F1));

    QVERIFY(box() == nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(about).center());
    QVERIFY(box() != nullptr);
    QTRY_VERIFY(box()->isVisible());
    QCOMPARE(box()->windowTitle(), QStringLiteral("About Tarnwell"));
    // A dialog of the main window, which still takes the keyboard and mouse.
    QVERIFY(box()->isWindow());
    QCOMPARE(box()->parentWidget(), form_.get());
    QVERIFY(!box()->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void AboutTest::f1_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("focus"); // the control F1 is pressed in; "": the tab row
    QTest::newRow("Dividers, in a field") << 0 << "Text1";
    QTest::newRow("Series/Parallel, in the sheet") << 1 << "List1";
    QTest::newRow("Parallel, on its button") << 2 << "Command4";
    QTest::newRow("on the tab row") << 1 << "";
}

void AboutTest::f1()
{
    QFETCH(int, tab);
    QFETCH(QString, focus);
    driver::selectTab(*form_, tab);
    QCOMPARE(form_->selectedTab(), tab);
    QWidget *where =
        focus.isEmpty() ? form_->findChild<QTabBar *>() : form_->findChild<QWidget *>(focus);
    QVERIFY2(where != nullptr, qPrintable(focus));
    const QStringList texts = [this] {
        QStringList all;
        for (const QLineEdit *field : form_->findChildren<QLineEdit *>()) {
            all << field->text();
        }
        return all;
    }();

    pressF1(where);
    QVERIFY(box() != nullptr);
    QTRY_VERIFY(box()->isVisible());
    // F1 does nothing else: no other window, the same tab and texts.
    QCOMPARE(shownWindows().size(), 2);
    QVERIFY(shownWindows().contains(form_.get()));
    QCOMPARE(form_->selectedTab(), tab);
    for (const QLineEdit *field : form_->findChildren<QLineEdit *>()) {
        QVERIFY(texts.contains(field->text()));
    }

    // Again: the same box, not a second one.
    QMessageBox *first = box();
    pressF1(where);
    QTRY_VERIFY(box()->isVisible());
    QCOMPARE(form_->findChildren<QMessageBox *>().size(), 1);
    QCOMPARE(box(), first);
}

void AboutTest::namesTheInstalledDocuments()
{
    // The build installed under a prefix of the test's own: every file and
    // folder the box names for a program in <prefix>/bin is there.
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    QProcess install;
    install.start(QStringLiteral(TARNWELL_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(TARNWELL_BUILD_DIR),
                   QStringLiteral("--prefix"), prefix.path()});
    QVERIFY(install.waitForFinished(60000));
    QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());

    const QString text = tarnwell::detail::aboutText(prefix.path() + QStringLiteral("/bin"));
    const QRegularExpression path(QStringLiteral("(/[^\\s,]+)"));
    QStringList named;
    for (const QRegularExpressionMatch &m : path.globalMatch(text)) {
        named << m.captured(1);
    }
    QCOMPARE(named.size(), 3); // the copyright, the README, the manual pages' folder
    for (const QString &p : named) {
        QVERIFY2(p.startsWith(prefix.path() + QLatin1Char('/')), qPrintable(p));
        QVERIFY2(QFileInfo::exists(p), qPrintable(p + QStringLiteral(" is not installed")));
    }
    QVERIFY(QFileInfo::exists(named[2] + QStringLiteral("/tarnwell.1.gz")));
    QVERIFY(QFileInfo::exists(named[2] + QStringLiteral("/tarnwell-cli.1.gz")));
    QVERIFY(text.contains(QStringLiteral("MIT (Expat)")));
    QVERIFY(text.contains(QStringLiteral("MS Sans Serif")));
    QVERIFY(text.contains(QStringLiteral("fonts-wine")));
    // No bug-report address: the project has none.
    QVERIFY(!text.contains(QLatin1Char('@')));
    QVERIFY(!text.contains(QStringLiteral("http")));
}

void AboutTest::readByAScreenReader()
{
    pressF1(form_->findChild<QWidget *>(QStringLiteral("List1")));
    QTRY_VERIFY(box() != nullptr && box()->isVisible());
    QAccessibleInterface *dialog = QAccessible::queryAccessibleInterface(box());
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("About Tarnwell"));

    // Everything the box shows, as the texts of its accessible parts.
    QStringList read;
    QList<QAccessibleInterface *> pending{dialog};
    while (!pending.isEmpty()) {
        QAccessibleInterface *node = pending.takeFirst();
        read << node->text(QAccessible::Name) << node->text(QAccessible::Description)
             << node->text(QAccessible::Value);
        for (int k = 0; k < node->childCount(); ++k) {
            pending << node->child(k);
        }
    }
    const QString all = read.join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QStringLiteral("Tarnwell " TARNWELL_TEST_VERSION)), qPrintable(all));
    const QString details = tarnwell::detail::aboutText(QCoreApplication::applicationDirPath());
    for (const QString &line : details.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QVERIFY2(all.contains(line), qPrintable(line));
    }
    QVERIFY(read.contains(QStringLiteral("Close")));
}

void AboutTest::escapeCloses()
{
    pressF1(form_->findChild<QWidget *>(QStringLiteral("Text1")));
    QTRY_VERIFY(box() != nullptr && box()->isVisible());
    box()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), box());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!box()->isVisible());
    // The main window is there as it was, and F1 brings the box back.
    QVERIFY(form_->isVisible());
    pressF1(form_->findChild<QWidget *>(QStringLiteral("Text1")));
    QTRY_VERIFY(box()->isVisible());
}

QTEST_MAIN(AboutTest)
#include "about_test.moc"
