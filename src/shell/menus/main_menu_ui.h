#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

// The main menu: one panel at a time (menu, level list, help) with the exit and rate-us dialogs
// over the menu. Every visit creates a fresh ads manager from its template.
class MainMenuUI : public cw::Behaviour {
    CW_COMPONENT(MainMenuUI, cw::Behaviour)
public:
    static constexpr int kRateUsEvery = 8;
    static constexpr const char* kDeveloperPageSetting = "developer_page_url";
    static constexpr const char* kStorePageSetting = "store_page_url";

    cw::Asset BtnClickClip;
    cw::AudioSource* srcBtnClick = nullptr;  // added at start
    cw::GameObject* MainMenu = nullptr;
    cw::GameObject* panelLevel = nullptr;
    cw::GameObject* helpScreen = nullptr;
    cw::GameObject* exit_Panel = nullptr;
    cw::GameObject* rate_Us_Panel = nullptr;
    cw::GameObject* promoIcon = nullptr;
    cw::PrefabRef adsManager;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void PlaySound();

    void btn_Play();
    void btn_help();
    void btn_help_Back();
    void btn_More_Fun();
    void btn_rate_Now();
    void btn_rate_Later();
    void btn_Exit();
    void btn_Exit_Yes();
    void btn_Exit_No();
};
