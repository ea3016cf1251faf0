package com.quorvex.swirlet;

// The check's own reach into the library (see JniProbe.cpp).
public final class JniProbe {
    private JniProbe() {}

    public static native int runEngineQueue();
    public static native boolean hasStaticMethod(String cls, String method, String sig);
    public static native String callStaticString(String cls, String method, String sig);
    public static native String callStaticStringOnNewThread(String cls, String method, String sig);
    public static native String callDescribe(String cls);
    public static native int androidLogCount(String tag, String text);
    public static native void setLogins(boolean phone, boolean facebook);
    public static native String sessionToken();
    public static native String savedSessionToken();
    public static native String playerName();
    public static native void runScene();
    public static native void runFrames(int frames);
    public static native void setBackButtonDisabled(boolean disabled);
    public static native boolean isBackButtonDisabled();
    public static native int pendingEventsWith(String text);

    public static String describe(int i, long j, String s, boolean z, double d) {
        return i + "|" + j + "|" + s + "|" + z + "|" + d;
    }
}
