// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/qtplatform.h"

#include <unistd.h>

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>

#include "common/core/programdir.h"
#include "common/ui/listprint.h"

namespace common {

MsgAnswer QtPlatform::messageBox(QWidget* parent, MsgIcon icon, const QString& title,
                                 const QString& text, MsgButtons buttons) {
    // Also to the log: a message nobody sees (a program started without a desktop) is not lost.
    qInfo().noquote() << title << ":" << text;
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
        case MsgIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case MsgIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MsgIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MsgIcon::None:
            break;
    }
    switch (buttons) {
        case MsgButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MsgButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MsgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        case QMessageBox::Cancel:
            return MsgAnswer::Cancel;
        case QMessageBox::Ok:
            return MsgAnswer::Ok;
        default:
            return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
    }
}

void prepareFileDialog(QFileDialog& dialog, const FileDialogRequest& req, bool save) {
    dialog.setWindowTitle(req.title);
    dialog.setDirectory(req.initialDir);
    // Qt's own dialog, in Hungarian like the rest of the window; the entries of the filter list
    // read as the programs name them ("Minden(*.*)"), the patterns stay out of sight.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    QStringList filters = qtFilters(req.filter);
    dialog.setNameFilters(filters);
    int index = req.filterIndex - 1;
    if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
    dialog.setDefaultSuffix(req.defaultExt);
    if (!req.fileName.isEmpty()) dialog.selectFile(req.fileName);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !req.overwritePrompt);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
}

namespace {
std::optional<QString> runDialog(QWidget* parent, const FileDialogRequest& req, bool save) {
    QFileDialog dialog(parent);
    prepareFileDialog(dialog, req, save);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
}  // namespace

std::optional<QString> QtPlatform::openFileDialog(QWidget* parent, const FileDialogRequest& req) {
    return runDialog(parent, req, false);
}

std::optional<QString> QtPlatform::saveFileDialog(QWidget* parent, const FileDialogRequest& req) {
    return runDialog(parent, req, true);
}

void QtPlatform::beep() { QApplication::beep(); }

void QtPlatform::printList(QWidget* parent, const PrintSource& source) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(source.program);
    QPrintPreviewDialog preview(&printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, parent,
                     [&source, parent](QPrinter* p) {
                         QProgressDialog progress(parent);
                         progress.setLabelText(QStringLiteral("Oldalak készítése..."));
                         progress.setCancelButtonText(QStringLiteral("Mégsem"));
                         progress.setMinimumDuration(1000);
                         progress.setWindowModality(Qt::WindowModal);
                         paintList(*p, source, [&progress](int page, int pages) {
                             progress.setMaximum(pages);
                             progress.setValue(page - 1);
                             return !progress.wasCanceled();
                         });
                     });
    preview.exec();
}

bool QtPlatform::startProgram(const QString& path) { return QProcess::startDetached(path, {}); }

QString QtPlatform::programDirectory() const {
    static const QString dir = [] {
        QString user = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                       QStringLiteral("/kulcs");
        return QString::fromStdString(
            common::programDirectory(QCoreApplication::applicationDirPath().toStdString(),
                                     user.toStdString())
                .string());
    }();
    return dir;
}

QString QtPlatform::sampleDirectory() const {
    // The samples lie beside the programs.
    return QCoreApplication::applicationDirPath();
}

QString QtPlatform::programFileName() const {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QTime QtPlatform::timeOfDay() const { return QTime::currentTime(); }

QString QtPlatform::decimalSymbol() const {
    // Numbers are read by the suite's own rule, which takes "." whatever the regional settings
    // say (the odds file is written with "."), so typed and stored odds never follow the
    // user's decimal comma.
    return QStringLiteral(".");
}

bool QtPlatform::otherInstanceRunning(const QString& programName) {
    // The user's runtime folder, else a folder of his own that nobody else can write: another
    // user can neither take the lock first nor put anything in its place.
    const auto local = [](const QString& path) { return QFile::encodeName(path).toStdString(); };
    const auto dir = instanceLockFolder(
        local(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)),
        local(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)),
        local(programDirectory()));
    instanceLock_ = std::make_unique<InstanceLock>();
    if (dir.empty()) return false;
    return !instanceLock_->acquire(dir / local(programName + ".lock"));
}

void QtPlatform::endProgram() { QCoreApplication::exit(0); }

}  // namespace common
