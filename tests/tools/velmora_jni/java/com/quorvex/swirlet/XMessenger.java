package com.quorvex.swirlet;

// The natives the library exports for the app, as the app declares them.
public final class XMessenger {
    private XMessenger() {}

    public static native String getQID();
    public static native void updateGPSADID(String adid);
    public static native String getPhNoEncrKey();
    public static native String getShareItEncrKey();
    public static native String getDeviceIdMd5Suffix();
    public static native boolean isProdEnv();
    public static native void setInstalledShareITPin(String source, String pin);
    public static native void updateToken(String token);
    public static native boolean isPlayerRegistrationComplete();
    public static native void enableBackBtn();
    public static native void onQadeInit(boolean ok);
    public static native void onBannerAdLoaded(boolean ok);
    public static native void onBannerDispState(boolean shown);
    public static native void fbRegistrationFailure();
    public static native void setPlayerRegistered(String accKitId, String session, String phone);
    public static native void fbRegistrationSuccess(String fbUserId, String session, String unused);
    public static native void fbUserInfoSuccess(String snUid, String email, int age, String name,
                                                String firstName, String lastName, String gender);
    public static native void fbInviteResponse(int invited, String text);
    public static native void logMessageClickSendKey(String sendKey);
    public static native void logWsConnOpenedTime(int ms);
    public static native void logWsMsgTransferTime(int ms);
    public static native void logWsDisconnectionTime(int ms);
    public static native void hideButtons();
    public static native void fbConnectedContacts(String json);
    public static native void fbUserInfoUpdate(String first, String name, String pictureJson);
    // The sharing garden and the share-the-game referral.
    public static native void updatePeersInfo(String json);
    public static native void reenableFlowers(boolean ok);
    public static native void queueIncomingGift(String senderName);
    public static native void initiateReceiveFlow(boolean supported);
    public static native void errorCppCallbackFunction();
    public static native void updatePeersList(String[] names);
    public static native void updateWifiDirectStatus(String status);
    public static native void updateStateToGame(String state);
    public static native void updateInstallIncentivization();
    public static native void resetInstallIncentivizationFlag();
    public static native void incentivizePlayer(String senderDeviceId, String pin);
    public static native void setIncentivizedInstallerInfo(boolean incentivized);
    public static native boolean checkIncentivizedInstall();
}
