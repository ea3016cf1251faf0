#pragma once

#include <mutex>
#include <string>

// The maker's banner-ad service behind the Java side. Banners show on the
// level map only, and only while the experiment "SWIRLET_AD_BANNER" was on
// when the manager was made; otherwise every operation does nothing.
class QadeManager {
public:
    static constexpr const char* kJavaClass = "com/quorvex/swirlet/QadeManager";
    static constexpr const char* kBannerShownEvent = "event_banner_ad_shown";
    static constexpr const char* kBannerHiddenEvent = "event_banner_ad_hidden";

    static QadeManager* getInstance();
    // Ends the instance (tests start a new run with it).
    static void destroyInstance();

    bool isAdsEnabled() const { return m_adsEnabled; }
    static bool canEnableAds();
    bool isBannerAdShown();
    bool isInitialised();
    bool isInitPending();
    bool isLoadRequested() const { return m_loadRequested; }

    void initQade();
    void setQadeUserAuth();
    void loadBannerAd();
    void showBannerAd();
    void hideBannerAd();
    void showBannerJni();
    void hideBannerJni();
    void SetUserAuthInfo(const std::string& network, const std::string& playerId,
                         const std::string& token);
    void SetPlayerId(const std::string& playerId);

    // Answers of the Java side.
    void onQadeInitSuccess();
    void onQadeInitFailure();
    void onBannerLoadSuccess();
    void onBannerLoadFailed();
    void onBannerAdShown();
    void onBannerAdHidden();

    // The natives of XMessenger behind the exported functions.
    static void registerNatives();
    // A success touches the player: handed to the engine thread.
    static void nativeOnQadeInit(bool ok);
    static void nativeOnBannerAdLoaded(bool ok);
    // Dispatches an engine event: handed to the engine thread.
    static void nativeOnBannerDispState(bool shown);

private:
    QadeManager();
    QadeManager(const QadeManager&) = delete;
    QadeManager& operator=(const QadeManager&) = delete;

    void setBannerShown(bool shown);

    std::recursive_mutex m_initLock;
    std::recursive_mutex m_bannerLock;
    bool m_initialised = false;
    bool m_initPending = false;
    bool m_bannerShown = false;
    bool m_loadRequested = false;
    bool m_adsEnabled = false;
};
