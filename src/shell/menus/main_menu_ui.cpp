#include "shell/menus/main_menu_ui.h"

#include <string>

#include "ads/ads_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/services/application.h"
#include "platform/services/open_url.h"
#include "platform/settings/settings.h"
#include "platform/ui/show.h"
#include "shell/preferences.h"

using cw::Show;

CW_REFLECT(MainMenuUI, "MainMenuUI") {
    r.field("BtnClickClip", &MainMenuUI::BtnClickClip)
        .field("srcBtnClick", &MainMenuUI::srcBtnClick)
        .field("MainMenu", &MainMenuUI::MainMenu)
        .field("panelLevel", &MainMenuUI::panelLevel)
        .field("helpScreen", &MainMenuUI::helpScreen)
        .field("exit_Panel", &MainMenuUI::exit_Panel)
        .field("rate_Us_Panel", &MainMenuUI::rate_Us_Panel)
        .field("promoIcon", &MainMenuUI::promoIcon)
        .field("adsManager", &MainMenuUI::adsManager);
    r.op("PlaySound", &MainMenuUI::PlaySound)
        .op("btn_Play", &MainMenuUI::btn_Play)
        .op("btn_help", &MainMenuUI::btn_help)
        .op("btn_help_Back", &MainMenuUI::btn_help_Back)
        .op("btn_More_Fun", &MainMenuUI::btn_More_Fun)
        .op("btn_rate_Now", &MainMenuUI::btn_rate_Now)
        .op("btn_rate_Later", &MainMenuUI::btn_rate_Later)
        .op("btn_Exit", &MainMenuUI::btn_Exit)
        .op("btn_Exit_Yes", &MainMenuUI::btn_Exit_Yes)
        .op("btn_Exit_No", &MainMenuUI::btn_Exit_No);
}

void MainMenuUI::Awake() {
    gameObject()->world().Instantiate(adsManager, cw::Vec3(0.0f), cw::EulerToQuat(cw::Vec3(0.0f)));
}

void MainMenuUI::OnEnable() {
    if (AdsManager::instance) AdsManager::instance->RequestBanner();
}

void MainMenuUI::Start() {
    Preferences& prefs = Preferences::Instance();
    srcBtnClick = gameObject()->AddComponent<cw::AudioSource>();
    Show(rate_Us_Panel, false);
    cw::AudioListener::setPause(false);
    cw::Time::setTimeScale(1);
    prefs.SetRateUs(prefs.RateUs() + 1);
    cw::Log::Write(std::to_string(prefs.RateUs()));
    if (prefs.RateUs() % kRateUsEvery == 0) cw::Log::Write("in rateus");
    Show(promoIcon, true);
}

void MainMenuUI::PlaySound() {
    if (!srcBtnClick) return;
    srcBtnClick->clip = BtnClickClip;
    srcBtnClick->Play();
}

void MainMenuUI::btn_Play() {
    PlaySound();
    Show(MainMenu, false);
    Show(panelLevel, true);
}

void MainMenuUI::btn_help() {
    PlaySound();
    Show(MainMenu, false);
    Show(helpScreen, true);
}

void MainMenuUI::btn_help_Back() {
    PlaySound();
    Show(MainMenu, true);
    Show(helpScreen, false);
}

void MainMenuUI::btn_More_Fun() {
    PlaySound();
    cw::OpenUrl(cw::Settings::Current().Get(kDeveloperPageSetting));
}

void MainMenuUI::btn_rate_Now() {
    PlaySound();
    cw::OpenUrl(cw::Settings::Current().Get(kStorePageSetting));
    Show(rate_Us_Panel, false);
    Show(MainMenu, true);
}

void MainMenuUI::btn_rate_Later() {
    PlaySound();
    Show(MainMenu, true);
    Show(rate_Us_Panel, false);
}

void MainMenuUI::btn_Exit() {
    PlaySound();
    Show(exit_Panel, true);
}

void MainMenuUI::btn_Exit_Yes() {
    PlaySound();
    cw::Application::Quit();
}

void MainMenuUI::btn_Exit_No() {
    PlaySound();
    Show(exit_Panel, false);
    Show(MainMenu, true);
}
