/*
 * Forwards each button press to the matching static AdManager call for the panel's own world,
 * keeping no state and reporting no result.
 */
#include "game/ads/AdTestPanel.h"

#include "game/ads/AdManager.h"

namespace game {

void AdTestPanel::CreateBanner() {
    AdManager::CreateBanner(world());
}
void AdTestPanel::HideBanner() {
    AdManager::HideBanner(world());
}
void AdTestPanel::ShowBanner() {
    AdManager::ShowBanner(world());
}
void AdTestPanel::DestroyBanner() {
    AdManager::DestroyBanner(world());
}
// Both interstitial buttons use the menu unit, so what this one loads is what ShowInterstitial
// shows; the gameplay unit cannot be tried from here.
void AdTestPanel::LoadInterstitial() {
    AdManager::Load_Interstitial(world(), AdManager::interstitial_MM);
}
void AdTestPanel::ShowInterstitial() {
    AdManager::Show_Interstitial(world(), AdManager::interstitial_MM);
}
void AdTestPanel::LoadRV() {
    AdManager::Load_RewardedVideo(world());
}
void AdTestPanel::ShowRV() {
    AdManager::Show_RewardedVideo(world());
}

}  // namespace game
