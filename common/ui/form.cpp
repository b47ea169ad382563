// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/form.h"

#include <QCheckBox>
#include <QFontDatabase>

namespace common::form {

namespace {
void addTo(QBoxLayout* box, const Item& item) {
    switch (item.kind) {
        case Item::Kind::Widget:
            box->addWidget(item.widget, item.stretch, item.alignment);
            break;
        case Item::Kind::Layout:
            box->addLayout(item.layout, item.stretch);
            break;
        case Item::Kind::Stretch:
            box->addStretch(item.stretch);
            break;
        case Item::Kind::Empty:
            break;
    }
}
}  // namespace

QString Maker::indexed(const char* name, std::size_t i) {
    return QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(i);
}

Button3D* Maker::button(const QString& name, const QString& caption) const {
    return new Button3D(name, caption, window_);
}

TextBox* Maker::box(const QString& name, const QString& text) const {
    auto* made = new TextBox(name, window_);
    if (!text.isEmpty()) made->setText(text);
    return made;
}

QLabel* Maker::label(const QString& name, const QString& text) const {
    return makeLabel(name, text, window_);
}

QLabel* Maker::counter(const QString& name, int minimumWidth) const {
    auto* made = label(name);
    made->setMinimumWidth(minimumWidth);
    made->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return made;
}

QRadioButton* Maker::option(const QString& name, const QString& caption) const {
    auto* made = new QRadioButton(caption, window_);
    made->setObjectName(name);
    return made;
}

QRadioButton* Maker::option(const QString& name, const QString& caption,
                            const QColor& colour) const {
    auto* made = option(name, caption);
    QPalette p = made->palette();
    p.setColor(QPalette::WindowText, colour);
    made->setPalette(p);
    return made;
}

QCheckBox* Maker::check(const QString& name, const QString& caption) const {
    auto* made = new QCheckBox(caption, window_);
    made->setObjectName(name);
    return made;
}

ListBox* Maker::list(const QString& name, bool sorted, bool fixedFont) const {
    auto* made = new ListBox(name, sorted, window_);
    if (fixedFont) made->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return made;
}

LineListBox* Maker::lineList(const QString& name) const {
    auto* made = new LineListBox(name, window_);
    made->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return made;
}

Grid* Maker::grid(const QString& name) const { return new Grid(name, window_); }

Panel3D* Maker::panel(const QString& name) const { return new Panel3D(name, window_); }

Item stretched(Item item, int factor) {
    item.stretch = factor;
    return item;
}

Item spanned(Item item, int columns) {
    item.columnSpan = columns;
    return item;
}

Item aligned(Item item, Qt::Alignment alignment) {
    item.alignment = alignment;
    return item;
}

Item stretch() {
    Item item(nullptr);
    item.kind = Item::Kind::Stretch;
    return item;
}

QHBoxLayout* row(std::initializer_list<Item> items) {
    auto* box = new QHBoxLayout;
    for (const Item& item : items) addTo(box, item);
    return box;
}

QVBoxLayout* column(std::initializer_list<Item> items) {
    auto* box = new QVBoxLayout;
    for (const Item& item : items) addTo(box, item);
    return box;
}

QGridLayout* grid(std::initializer_list<std::initializer_list<Item>> rows) {
    auto* cells = new QGridLayout;
    int r = 0;
    for (const auto& cellsOfRow : rows) {
        int c = 0;
        for (const Item& item : cellsOfRow) {
            if (item.kind == Item::Kind::Widget)
                cells->addWidget(item.widget, r, c, 1, item.columnSpan, item.alignment);
            else if (item.kind == Item::Kind::Layout)
                cells->addLayout(item.layout, r, c, 1, item.columnSpan, item.alignment);
            c += item.columnSpan;
        }
        ++r;
    }
    return cells;
}

QGridLayout* stack(std::initializer_list<QWidget*> pages) {
    auto* cell = new QGridLayout;
    for (QWidget* page : pages) cell->addWidget(page, 0, 0);
    return cell;
}

void setBody(QWidget* window, QLayout* body) { window->setLayout(body); }

}  // namespace common::form
