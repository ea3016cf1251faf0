package com.quorvex.swirlet;

import java.util.ArrayList;
import java.util.List;

// The static methods of the app's activity that the check answers; every call
// is recorded with its arguments and thread.
public final class AppActivity {
    private AppActivity() {}

    public static final List<String> calls = new ArrayList<>();
    public static final List<Thread> threads = new ArrayList<>();

    private static synchronized void record(String call) {
        calls.add(call);
        threads.add(Thread.currentThread());
    }

    public static String getDeviceId() {
        record("getDeviceId");
        return "jvm-device-id";
    }

    public static void startWifiDirect(String pin, String deviceId, String source, int level,
                                       boolean sender, boolean restart) {
        record("startWifiDirect " + pin + " " + source + " " + level + " " + sender + " " + restart);
    }

    public static String throwing() {
        record("throwing");
        throw new IllegalStateException("thrown on purpose");
    }
}
