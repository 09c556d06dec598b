#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/foundation/Items.h"

namespace game {

class SoundManagerScript;

/// The garage: a tab per ride kind flies the camera to the kind's bay and shows its list; a ride button
/// shows the ride's model and data sheet; an owned ride ("car" + N holds 1) can be equipped, stored under
/// "selectedcar"; any other offers a coming-soon dialog.
class RideSelectionScript : public engine::Component {
    EC_COMPONENT(RideSelectionScript)
public:
    engine::SceneArray<CarSpecification> carSpecification;  ///< ride n at n - 1
    engine::Ref<SoundManagerScript> soundManager_Script;
    engine::ObjectRef equipButton;
    engine::ObjectRef equipImage;  ///< shown instead of equipButton for the equipped ride
    engine::ObjectRef comingSoon_Button;
    engine::ObjectRef hoveImage;                        ///< the marker on the pressed ride button
    engine::SceneArray<engine::ObjectRef> Cars;         ///< models, ride n at n - 1
    engine::SceneArray<engine::ObjectRef> lockedImage;  ///< ride n at n - 1
    int currentCar = 0;                                 ///< the ride Equip stores
    bool needToChangeHover = false;
    engine::ObjectRef comingSoon_Dailog;
    engine::Ref<engine::Text> vehicleName;
    engine::Ref<engine::Text> power_Text;
    engine::Ref<engine::Text> weight_Text;
    engine::Ref<engine::Text> speed_Text;
    engine::ObjectRef cycleScroller;
    engine::ObjectRef bikeScroller;
    engine::ObjectRef carScroller;
    engine::ObjectRef vanScroller;
    engine::ObjectRef droneScroller;
    int carlen = 0;  ///< elements of Cars minus 1, set at start
    int lockedImage_Lenght = 0;

    void OnStart() override;

    void PressedCarButton_OnClick(int carIndex);
    /// Kind 1 to 5: flies to its view, shows its list and its first ride. Any other number only moves
    /// the camera and resets the models. Either way the lock images are set afresh from the profile.
    void ChangeVehicle_Type(int targetNumber);
    void ChangeHove(engine::SceneObject* levelButtonObject);
    void EquipButton_OnClick();
    void ComingSoonButton_OnClick();
    void CancelComingSoon_Dialog();
    void FeedbackButton_OnClick();
    /// The data sheet of ride 1 and the lock images, as at start.
    void InitialValue();

    template <class B>
    static void Describe(B& b) {
        b.Field("carSpecification", &RideSelectionScript::carSpecification)
            .Field("soundManager_Script", &RideSelectionScript::soundManager_Script)
            .Field("equipButton", &RideSelectionScript::equipButton)
            .Field("equipImage", &RideSelectionScript::equipImage)
            .Field("comingSoon_Button", &RideSelectionScript::comingSoon_Button)
            .Field("hoveImage", &RideSelectionScript::hoveImage)
            .Field("Cars", &RideSelectionScript::Cars)
            .Field("lockedImage", &RideSelectionScript::lockedImage)
            .Field("currentCar", &RideSelectionScript::currentCar)
            .Field("comingSoon_Dailog", &RideSelectionScript::comingSoon_Dailog)
            .Field("vehicleName", &RideSelectionScript::vehicleName)
            .Field("power_Text", &RideSelectionScript::power_Text)
            .Field("weight_Text", &RideSelectionScript::weight_Text)
            .Field("speed_Text", &RideSelectionScript::speed_Text)
            .Field("cycleScroller", &RideSelectionScript::cycleScroller)
            .Field("bikeScroller", &RideSelectionScript::bikeScroller)
            .Field("carScroller", &RideSelectionScript::carScroller)
            .Field("vanScroller", &RideSelectionScript::vanScroller)
            .Field("droneScroller", &RideSelectionScript::droneScroller)
            .Handler("PressedCarButton_OnClick", &RideSelectionScript::PressedCarButton_OnClick)
            .Handler("ChangeVehicle_Type", &RideSelectionScript::ChangeVehicle_Type)
            .Handler("ChangeHove", &RideSelectionScript::ChangeHove)
            .Handler("EquipButton_OnClick", &RideSelectionScript::EquipButton_OnClick)
            .Handler("ComingSoonButton_OnClick", &RideSelectionScript::ComingSoonButton_OnClick)
            .Handler("CancelComingSoon_Dialog", &RideSelectionScript::CancelComingSoon_Dialog)
            .Handler("FeedbackButton_OnClick", &RideSelectionScript::FeedbackButton_OnClick)
            .Handler("InitialValue", &RideSelectionScript::InitialValue);
    }

private:
    void Click();
    bool Owned(int n);
    void ShowDataSheet(int n);
    void ApplyLockImages();
    /// The equip button, or the equipped mark when n is the stored ride; never the coming-soon button.
    void CheckSelectedLevel(int n);
    /// The coming-soon button for a ride that is not owned.
    void CheckVehicleLooking(int n);
};

}  // namespace game
