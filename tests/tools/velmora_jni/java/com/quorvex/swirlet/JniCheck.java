package com.quorvex.swirlet;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.TreeSet;

// Loads the game library into this JVM, calls every native of the list, and
// has the library call static Java methods back: found ones with their
// arguments, from the calling thread and from a thread of its own, and
// missing or throwing ones answering the neutral value with nothing left
// pending. Usage: JniCheck <library> <natives list>
public final class JniCheck {
    private static final String PREFIX = "Java_com_quorvex_swirlet_";
    private static final String ACTIVITY = "com/quorvex/swirlet/AppActivity";
    private static final String STRING = "()Ljava/lang/String;";
    private static final List<String> failures = new ArrayList<>();

    private static void expect(boolean ok, String what) {
        if (!ok) failures.add(what);
    }

    private static void expectEqual(Object expected, Object actual, String what) {
        expect(expected == null ? actual == null : expected.equals(actual),
               what + ": expected <" + expected + "> but was <" + actual + ">");
    }

    // "Java_com_quorvex_swirlet_XMessenger_getQID" for every native method
    // the classes declare.
    private static TreeSet<String> declaredNatives(Class<?>... classes) {
        TreeSet<String> out = new TreeSet<>();
        for (Class<?> c : classes)
            for (Method m : c.getDeclaredMethods())
                if (Modifier.isNative(m.getModifiers()))
                    out.add(PREFIX + c.getSimpleName() + "_" + m.getName());
        return out;
    }

    private static TreeSet<String> listedNatives(String path) throws Exception {
        TreeSet<String> out = new TreeSet<>();
        for (String line : Files.readAllLines(Paths.get(path), StandardCharsets.UTF_8)) {
            line = line.trim();
            if (!line.isEmpty() && !line.startsWith("#")) out.add(line);
        }
        return out;
    }

    private static void checkNatives() {
        expect(XMessenger.isProdEnv(), "isProdEnv answers true");
        expect(XMessenger.getQID() != null, "getQID answers a text");
        expect(XMessenger.getPhNoEncrKey() != null, "getPhNoEncrKey answers a text");
        expect(XMessenger.getShareItEncrKey() != null, "getShareItEncrKey answers a text");
        expect(XMessenger.getDeviceIdMd5Suffix() != null, "getDeviceIdMd5Suffix answers a text");
        XMessenger.updateGPSADID("jvm-advertising-id");
        XMessenger.updateGPSADID(null);

        // The PIN's work runs on the engine thread, which calls the activity back.
        AppActivity.calls.clear();
        XMessenger.setInstalledShareITPin("jvm-source", "4321");
        expectEqual(0, AppActivity.calls.size(), "nothing called before the engine thread runs");
        expect(JniProbe.runEngineQueue() >= 1, "the PIN's work was queued for the engine thread");
        boolean started = false;
        for (String call : AppActivity.calls)
            if (call.startsWith("startWifiDirect 4321 jvm-s ") && call.endsWith(" false false"))
                started = true;
        expect(started, "startWifiDirect called back with the PIN: " + AppActivity.calls);

        // Ad answers: the banner's state and the video reward go to the engine thread.
        XMessenger.onQadeInit(false);
        XMessenger.onBannerAdLoaded(true);
        XMessenger.onBannerDispState(false);
        UnityAdsJNI.reward("rewardedVideoCoin");
        expect(JniProbe.runEngineQueue() >= 3, "the ad answers were queued for the engine thread");

        // A failed registration from a Java thread: its scene work waits for
        // the engine thread.
        XMessenger.fbRegistrationFailure();
        expect(JniProbe.runEngineQueue() >= 1, "the registration failure was queued for the engine thread");

        // The garden's natives queue their work (no garden is open: dropped);
        // a null array element reads empty.
        XMessenger.updatePeersInfo("{\"a\":{\"number\":\"n1\",\"isAvailable\":true}}");
        XMessenger.updatePeersInfo(null);
        XMessenger.reenableFlowers(true);
        XMessenger.queueIncomingGift("jvm-friend");
        XMessenger.initiateReceiveFlow(false);
        XMessenger.errorCppCallbackFunction();
        XMessenger.updatePeersList(new String[] {"dev-1", null});
        XMessenger.updatePeersList(null);
        XMessenger.updateWifiDirectStatus("jvm-status");
        XMessenger.updateStateToGame(null);
        XMessenger.updateInstallIncentivization();
        XMessenger.resetInstallIncentivizationFlag();
        expect(JniProbe.runEngineQueue() >= 9, "the garden's natives were queued for the engine thread");
        // The referral: the flag is read and written at once, the reward queued.
        XMessenger.setIncentivizedInstallerInfo(true);
        expect(XMessenger.checkIncentivizedInstall(), "the install flag reads back true");
        XMessenger.setIncentivizedInstallerInfo(false);
        expect(XMessenger.checkIncentivizedInstall(), "false leaves the install flag set");
        XMessenger.incentivizePlayer("jvm-friend-device", "NOPE00");
        expect(JniProbe.runEngineQueue() >= 1, "the reward road was queued for the engine thread");

        checkAccountNatives();

        // The online natives: the value reports are logged at once, the
        // profile and the invitation on the engine thread.
        XMessenger.logMessageClickSendKey("jvm-send-key");
        XMessenger.logMessageClickSendKey(null);
        XMessenger.logWsConnOpenedTime(12);
        XMessenger.logWsMsgTransferTime(34);
        XMessenger.logWsDisconnectionTime(56);
        expectEqual(1, JniProbe.pendingEventsWith("\"sendKey\":\"jvm-send-key\""), "the notification click was logged");
        expectEqual(1, JniProbe.pendingEventsWith("\"kingdom\":\"ws_msg_transfer_time\""),
                    "the WebSocket transfer time was logged");
        XMessenger.fbInviteResponse(2, "jvm-invite");
        XMessenger.fbUserInfoSuccess("sn", "e@x", 30, "Jvm Profile", "First", "Last", null);
        expectEqual(0, JniProbe.pendingEventsWith("jvm-invite"), "the invitation waits for the engine thread");
        expect(JniProbe.runEngineQueue() >= 2, "the profile and the invitation were queued for the engine thread");
        expectEqual(1, JniProbe.pendingEventsWith("jvm-invite"), "the invitation was counted");
        expectEqual("Jvm Profile", JniProbe.playerName(), "the profile reached the player");
        // The logins' work waits on the engine thread's queue, which is not
        // run here: it would go online.
        XMessenger.hideButtons();
        XMessenger.setPlayerRegistered("jvm-acckit", "jvm-session", "+10000000000");
        XMessenger.fbRegistrationSuccess("jvm-fb", "jvm-session", null);

        // The contacts natives: their work waits for the engine thread.
        XMessenger.fbConnectedContacts("{\"data\":[{\"id\":\"jvm-friend\",\"name\":\"Friend\"}]}");
        XMessenger.fbConnectedContacts(null);
        XMessenger.fbUserInfoUpdate(null, "Jvm Name", "{\"data\":{\"url\":\"\"}}");
    }

    // The account natives: the registration query answers at once, the
    // token and the back key change on the engine thread.
    private static void checkAccountNatives() {
        JniProbe.setLogins(false, false);
        expect(!XMessenger.isPlayerRegistrationComplete(), "no phone login: registration not complete");
        JniProbe.setLogins(true, false);
        expect(XMessenger.isPlayerRegistrationComplete(), "a phone login: registration complete");

        String before = JniProbe.sessionToken();
        XMessenger.updateToken("jvm-phone-token");
        expectEqual(before, JniProbe.sessionToken(), "the token waits for the engine thread");
        expect(JniProbe.runEngineQueue() >= 1, "the token was queued for the engine thread");
        expectEqual("nat|45|7213390|jvm-phone-token", JniProbe.sessionToken(), "a phone login's token");
        JniProbe.setLogins(false, true);
        XMessenger.updateToken("jvm-fb-token");
        JniProbe.runEngineQueue();
        expectEqual("nat|1|7213390|jvm-fb-token", JniProbe.sessionToken(), "a Facebook login's token");
        JniProbe.setLogins(false, false);
        XMessenger.updateToken("jvm-ignored");
        JniProbe.runEngineQueue();
        expectEqual("nat|1|7213390|jvm-fb-token", JniProbe.sessionToken(), "without a login nothing is stored");
        expectEqual("nat|1|7213390|jvm-fb-token", JniProbe.savedSessionToken(), "the token was saved");
        expect(!XMessenger.isPlayerRegistrationComplete(), "the saved player has no phone login");

        JniProbe.runScene();
        JniProbe.setBackButtonDisabled(true);
        XMessenger.enableBackBtn();
        JniProbe.runFrames(30);  // the queued work starts a one-second delay
        expect(JniProbe.isBackButtonDisabled(), "the back key stays off during the delay");
        JniProbe.runFrames(40);
        expect(!JniProbe.isBackButtonDisabled(), "the back key is on again after a second");
    }

    private static void checkCallsBack() {
        AppActivity.calls.clear();
        AppActivity.threads.clear();
        expect(JniProbe.hasStaticMethod(ACTIVITY, "getDeviceId", STRING), "getDeviceId is found");
        expectEqual("jvm-device-id", JniProbe.callStaticString(ACTIVITY, "getDeviceId", STRING),
                    "getDeviceId from the calling thread");
        expectEqual(Thread.currentThread(), AppActivity.threads.get(0), "called on this thread");

        expectEqual("jvm-device-id",
                    JniProbe.callStaticStringOnNewThread(ACTIVITY, "getDeviceId", STRING),
                    "getDeviceId from a thread of the library");
        expect(AppActivity.threads.size() == 2 && AppActivity.threads.get(1) != Thread.currentThread(),
               "the second call came on another thread");
        // The same thread again: attaching twice must not be needed or fail.
        expectEqual("jvm-device-id",
                    JniProbe.callStaticStringOnNewThread(ACTIVITY, "getDeviceId", STRING),
                    "getDeviceId from a second thread of the library");

        expectEqual("7|1234567890123|h\u00e9llo \ud83d\ude00|true|2.5",
                    JniProbe.callDescribe("com/quorvex/swirlet/JniProbe"),
                    "arguments of every kind arrive whole");
    }

    private static void checkNeutralAnswers() {
        String[][] missing = {
            {ACTIVITY, "noSuchMethod", STRING},
            {ACTIVITY, "getDeviceId", "()I"},
            {ACTIVITY, "getDeviceId", "(Ljava/lang/String;)Ljava/lang/String;"},
            {"com/quorvex/swirlet/NoSuchClass", "getDeviceId", STRING},
        };
        for (String[] m : missing) {
            String what = m[0] + "." + m[1] + m[2];
            expect(!JniProbe.hasStaticMethod(m[0], m[1], m[2]), what + " is not found");
            expectEqual("", JniProbe.callStaticString(m[0], m[1], m[2]), what + " answers empty");
            expectEqual("", JniProbe.callStaticStringOnNewThread(m[0], m[1], m[2]),
                        what + " answers empty on another thread");
        }
        expectEqual("", JniProbe.callStaticString(ACTIVITY, "throwing", STRING),
                    "a method that throws answers empty");
        expect(AppActivity.calls.contains("throwing"), "the throwing method was called");
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 2) {
            System.err.println("usage: JniCheck <library> <natives list>");
            System.exit(2);
        }
        System.load(args[0]);

        TreeSet<String> declared = declaredNatives(XMessenger.class, UnityAdsJNI.class);
        TreeSet<String> listed = listedNatives(args[1]);
        expectEqual(listed, declared, "the natives declared here are the listed ones");

        // Loading the library ran the app-init entry through the load hook.
        expectEqual(1, JniProbe.androidLogCount("main", "appInitEntry"), "the app-init entry logged its line once");

        try {
            checkNatives();
            checkCallsBack();
            checkNeutralAnswers();
        } catch (Throwable t) {
            // A Java exception left pending by the library surfaces here.
            failures.add("unexpected " + t);
        }
        if (!failures.isEmpty()) {
            for (String f : failures) System.err.println("FAILED: " + f);
            System.exit(1);
        }
        System.out.println("JNI check passed: " + declared.size() + " natives called, calls back answered");
    }
}
