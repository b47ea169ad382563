// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small controls of the suite's windows: 3D push buttons, text boxes that empty on a double
// click, the status panel, the busy state and pictures looked up without regard to case.

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVector>
#include <functional>

namespace common {

class Button3D : public QPushButton {
    Q_OBJECT
  public:
    Button3D(const QString& name, const QString& caption, QWidget* parent = nullptr);
};

class TextBox : public QLineEdit {
    Q_OBJECT
  public:
    explicit TextBox(const QString& name, QWidget* parent = nullptr);

    // Sees every key pressed in the box before the box does; returning true drops the key.
    std::function<bool(QKeyEvent*)> keyPress;

  signals:
    void keyReleased(int key);
    // The focus moved on to another control of the window.
    void focusLost();

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

class Panel3D : public QLabel {
    Q_OBJECT
  public:
    explicit Panel3D(const QString& name, QWidget* parent = nullptr);
};

// A named label.
QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent);

// While a generation runs: the hourglass over the window (the normal pointer over the stop
// button) and every push button of the window but the stop button ignores mouse and keyboard.
// The window's lists open no context menu and take no shortcut of their own (printing): what
// they would print or save is a key half made.
class BusyState : public QObject {
    Q_OBJECT
  public:
    BusyState(QWidget* window, QPushButton* stopButton);
    // A control that ignores mouse and keyboard while busy too (a list whose click does
    // nothing during a run).
    void alsoGuard(QWidget* control);
    void begin();
    void end();
    bool active() const { return active_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    QPushButton* stop_;
    QVector<QPointer<QWidget>> guarded_;   // ignore mouse and keyboard
    QVector<QPointer<QWidget>> menuless_;  // open no context menu
    QVector<QPointer<QWidget>> extra_;
    QVector<QPointer<QAction>> disabled_;  // the lists' actions, enabled again at the end
    bool active_ = false;
};

// Hands control to the event loop during a long generation: often enough that "Állj" and the
// labels feel instant, not so often that it slows the run (every few milliseconds).
class EventPump {
  public:
    void start() { since_.start(); }
    // Services the event loop when its time has come.
    void pump();

  private:
    static constexpr int kEveryMs = 5;
    QElapsedTimer since_;
};

// The picture `name` from `dir`, found whatever the letter case of the file name; a null
// pixmap when there is none.
QPixmap loadPicture(const QString& dir, const QString& name);

}  // namespace common
