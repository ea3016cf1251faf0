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
}
