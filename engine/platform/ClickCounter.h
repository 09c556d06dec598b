#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {

/// The demo scene's button handler: counts clicks and shows the count in a label.
class ClickCounter : public Component {
    EC_COMPONENT(ClickCounter)
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("label", &ClickCounter::label)
            .Field("prefix", &ClickCounter::prefix)
            .Handler("OnClick", &ClickCounter::OnClick);
    }

    Ref<Text> label;
    std::string prefix = "Clicks: ";
    int count = 0;

    void OnStart() override;
    void OnClick();

private:
    void Show();
};

}  // namespace engine
