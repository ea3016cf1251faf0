package com.quorvex.swirlet;

// The rewarded-video native the library exports, as the app declares it.
public final class UnityAdsJNI {
    private UnityAdsJNI() {}

    public static native void reward(String placementId);
}
