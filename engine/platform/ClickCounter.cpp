/*
 * Keeps the label's text at prefix plus count, from the start and after each click.
 */
#include "engine/platform/ClickCounter.h"

namespace engine {

void ClickCounter::OnStart() {
    Show();
}

void ClickCounter::OnClick() {
    ++count;
    Show();
}

void ClickCounter::Show() {
    label->text = prefix + std::to_string(count);
}

}  // namespace engine
