#include "tests/support/midrun.h"

#include <QTimer>

namespace testing_support {

void whenReady(std::function<bool()> ready, std::function<void()> action) {
    QTimer::singleShot(1, [ready = std::move(ready), action = std::move(action)]() mutable {
        if (ready())
            action();
        else
            whenReady(std::move(ready), std::move(action));
    });
}

}  // namespace testing_support
