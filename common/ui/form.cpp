// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/form.h"

#include <QCheckBox>
#include <QFontDatabase>

namespace common::form {

namespace {
QString utf8(const char* text) { return QString::fromUtf8(text); }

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
    return QStringLiteral("%1(%2)").arg(utf8(name)).arg(i);
}

Button3D* Maker::button(const char* name, const char* caption) const {
    return new Button3D(utf8(name), utf8(caption), window_);
}

TextBox* Maker::box(const char* name, const char* text) const {
    auto* made = new TextBox(utf8(name), window_);
    if (*text) made->setText(utf8(text));
    return made;
}

QLabel* Maker::label(const char* name, const char* text) const {
    return makeLabel(utf8(name), utf8(text), window_);
}

QLabel* Maker::counter(const char* name) const {
    auto* made = label(name);
    made->setMinimumWidth(60);
    made->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return made;
}

QRadioButton* Maker::option(const char* name, const char* caption) const {
    auto* made = new QRadioButton(utf8(caption), window_);
    made->setObjectName(utf8(name));
    return made;
}

QRadioButton* Maker::option(const char* name, const char* caption, Qt::GlobalColor colour) const {
    auto* made = option(name, caption);
    QPalette p = made->palette();
    p.setColor(QPalette::WindowText, QColor(colour));
    made->setPalette(p);
    return made;
}

QCheckBox* Maker::check(const char* name, const char* caption) const {
    auto* made = new QCheckBox(utf8(caption), window_);
    made->setObjectName(utf8(name));
    return made;
}

ListBox* Maker::list(const char* name, bool sorted, bool fixedFont) const {
    auto* made = new ListBox(utf8(name), sorted, window_);
    if (fixedFont) made->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return made;
}

Grid* Maker::grid(const char* name) const { return new Grid(utf8(name), window_); }

Panel3D* Maker::panel(const char* name) const { return new Panel3D(utf8(name), window_); }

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
