#pragma once
// Acting in the middle of a long run: the run services the event loop now and then, and a
// test's clicks must reach it once the run has got somewhere, however slow the machine.

#include <functional>

namespace testing_support {

// Runs `action` from the event loop once `ready` holds, checking each time the loop is
// serviced. `ready` should also hold once the run has ended, so that the check stops.
void whenReady(std::function<bool()> ready, std::function<void()> action);

}  // namespace testing_support
