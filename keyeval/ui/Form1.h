#pragma once
// The main window of the key evaluator.

#include <QPointer>
#include <QWidget>

#include "common/ui/controls.h"
#include "common/ui/platform.h"
#include "keyeval/ui/Kulcsrogz.h"

namespace keyeval {

class Form1 : public QWidget {
    Q_OBJECT
  public:
    explicit Form1(common::Platform& platform, QWidget* parent = nullptr);

    // The window's start: false when another instance runs (after its message).
    bool Form_Load();
    Kulcsrogz* recordingForm() const { return recording_; }

    common::Button3D* SSCommand5;  // "Kulcs rögz."
    common::Button3D* Command3D2;  // "Vége"

    void SSCommand5_Click();
    void Command3D2_Click();

  private:
    common::Platform& platform_;
    // A window of its own; it forgets its table when it closes.
    QPointer<Kulcsrogz> recording_;
};

}  // namespace keyeval
