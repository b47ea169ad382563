#include "keyeval/ui/Form1.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>

#include "keyeval/ui/Kulcsrogz.h"

namespace keyeval {

Form1::Form1(common::Platform& platform, QWidget* parent) : QWidget(parent), platform_(platform) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("  Számtáblás játék kiértékelése."));
    SSCommand5 =
        new common::Button3D(QStringLiteral("SSCommand5"), QStringLiteral("Kulcs rögz."), this);
    Command3D2 = new common::Button3D(QStringLiteral("Command3D2"), QStringLiteral("Vége"), this);
    auto* all = new QHBoxLayout(this);
    all->addWidget(SSCommand5);
    all->addWidget(Command3D2);
    connect(SSCommand5, &QPushButton::clicked, this, &Form1::SSCommand5_Click);
    connect(Command3D2, &QPushButton::clicked, this, &Form1::Command3D2_Click);
}

bool Form1::Form_Load() {
    QString name = platform_.programFileName();
    if (platform_.otherInstanceRunning(name)) {
        platform_.messageBox(this, common::MsgIcon::Exclamation, QString(),
                             name + QStringLiteral(" márt fut ! "));
        return false;
    }
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    return true;
}

void Form1::SSCommand5_Click() {
    // Each opening starts with an empty table.
    if (!recording_) {
        recording_ = new Kulcsrogz(platform_);
        // Closed, it is gone even before Qt deletes it.
        connect(recording_, &Kulcsrogz::closed, this, [this] { recording_.clear(); });
    }
    recording_->show();
    recording_->raise();
}

void Form1::Command3D2_Click() {
    if (recording_) recording_->close();
    platform_.endProgram();
    close();
}

}  // namespace keyeval
