#include "engine/input/Input.h"

namespace engine {

void Input::Latch() {
    before_ = now_;
    now_ = pending_;
}

void Input::Reset() {
    pending_.fill(false);
    now_.fill(false);
    before_.fill(false);
}

}  // namespace engine
