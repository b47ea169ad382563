// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop implementation of the platform layer.

#include <memory>

#include "common/core/instancelock.h"
#include "common/ui/platform.h"

class QFileDialog;

namespace common {

// Sets up Qt's file dialog for a request: folder, preset name, filter entries, default
// extension, overwrite prompt.
void prepareFileDialog(QFileDialog& dialog, const FileDialogRequest& req, bool save);

class QtPlatform : public Platform {
  public:
    MsgAnswer messageBox(QWidget* parent, MsgIcon icon, const QString& title, const QString& text,
                         MsgButtons buttons) override;
    std::optional<QString> openFileDialog(QWidget* parent, const FileDialogRequest& req) override;
    std::optional<QString> saveFileDialog(QWidget* parent, const FileDialogRequest& req) override;
    void beep() override;
    void printList(QWidget* parent, const PrintSource& source) override;
    bool startProgram(const QString& path) override;
    QString programDirectory() const override;
    QString sampleDirectory() const override;
    QString programFileName() const override;
    QTime timeOfDay() const override;
    QString decimalSymbol() const override;
    bool otherInstanceRunning(const QString& programName) override;
    void endProgram() override;

  private:
    std::unique_ptr<InstanceLock> instanceLock_;
};

}  // namespace common
