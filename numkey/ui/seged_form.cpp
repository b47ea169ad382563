// SPDX-License-Identifier: GPL-3.0-or-later
// What the auxiliary list shows and where: the list above its two buttons.

#include "common/ui/form.h"
#include "numkey/ui/seged.h"

namespace numkey {

void seged::buildForm() {
    using namespace common::form;
    Maker make(this);
    List1 = make.list("List1", false, true);
    Command3D1 = make.button("Command3D1", "Betölt");
    Command3D2 = make.button("Command3D2", "Vége");
    setBody(this, column({stretched(List1, 1), row({Command3D1, Command3D2})}));
    resize(420, 480);
}

}  // namespace numkey
