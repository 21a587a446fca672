// The About box: a QMessageBox of plain text, which Qt's accessibility gives
// a screen reader as a dialog with its labels.

#include "window/aboutbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>

namespace tarnwell::detail {

namespace {

QString installed(const QString &programDir, const char *fromProgram)
{
    return QDir::cleanPath(programDir + QLatin1Char('/') + QLatin1String(fromProgram));
}

} // namespace

QString aboutText(const QString &programDir)
{
    const QString doc = installed(programDir, TARNWELL_DOC_FROM_BIN);
    const QString man = installed(programDir, TARNWELL_MAN_FROM_BIN);
    return QStringList{
        QStringLiteral("A small, exact desktop calculator for choosing resistors."),
        QString(),
        QStringLiteral("Licence: MIT (Expat), in %1/copyright").arg(doc),
        QStringLiteral("Face: MS Sans Serif, from the Wine project's fonts (Debian's fonts-wine), "
                       "under the LGPL 2.1 or later"),
        QString(),
        QStringLiteral("README: %1/README.md.gz").arg(doc),
        QStringLiteral("Manual pages: man tarnwell and man tarnwell-cli, in %1/man1").arg(man),
    }
        .join(QLatin1Char('\n'));
}

void openAbout(QWidget *window)
{
    auto *box =
        window->findChild<QMessageBox *>(QStringLiteral("AboutBox"), Qt::FindDirectChildrenOnly);
    if (box == nullptr) {
        box = new QMessageBox(window);
        box->setObjectName(QStringLiteral("AboutBox"));
        box->setWindowTitle(QStringLiteral("About Tarnwell"));
        box->setWindowModality(Qt::NonModal);
        box->setTextFormat(Qt::PlainText);
        box->setText(QStringLiteral("Tarnwell " TARNWELL_VERSION));
        box->setInformativeText(aboutText(QCoreApplication::applicationDirPath()));
        // One button, so it is also the one Escape presses.
        box->setStandardButtons(QMessageBox::Close);
    }
    box->show();
    box->raise();
    box->activateWindow();
}

} // namespace tarnwell::detail
