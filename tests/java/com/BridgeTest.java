package com;

import java.util.List;

// Loads the game's native library into a real JVM and checks what the bridge sends to Java.
// Usage: java com.BridgeTest <libholdline_native.so> full|partial|missing
//   full     both Java classes complete: every call arrives with its arguments, and the dialog's
//            answers post "exitGame" only for a confirmed leave-the-game dialog;
//   partial  classes without most methods: the present one is called, the rest are skipped;
//   missing  no Java classes at all: every call is skipped and nothing is thrown.
public class BridgeTest {
    static native void callAll();
    static native void setDialogID(int id);
    static native void watchExitGame();
    static native int exitGamePosts();

    private static int failures = 0;

    private static void check(String what, Object expected, Object actual) {
        boolean ok = expected.equals(actual);
        System.out.println((ok ? "ok   " : "FAIL ") + what + ": expected " + expected + ", got " + actual);
        if (!ok) failures++;
    }

    public static void main(String[] args) {
        System.load(args[0]);
        String mode = args[1];
        callAll();
        System.out.println("ok   the bridge calls returned");
        if (mode.equals("full")) {
            check("advertisement calls", List.of("InitAds", "ShowBannerAd", "ShowFullAds(gamestart)", "CloseBannerAd"),
                  MorvaneIn.calls);
            check("dialog shown", List.of("t|m"), CCDialog.shown);
            answers((CCDialog) CCDialog.rtnInstance());
        } else if (mode.equals("partial")) {
            check("advertisement calls", List.of("InitAds"), MorvaneIn.calls);
            check("dialog shown", List.of(), CCDialog.shown);
            answers((CCDialog) CCDialog.rtnInstance());
        }
        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("all checks passed (" + mode + ")");
    }

    // Confirming with DialogID 1 posts "exitGame" once; DialogID 0 and cancelling post nothing.
    private static void answers(CCDialog dialog) {
        watchExitGame();
        setDialogID(0);
        dialog.nativeOnOK();
        check("exitGame posts after OK with DialogID 0", 0, exitGamePosts());
        setDialogID(1);
        dialog.nativeOnCancel();
        check("exitGame posts after cancel with DialogID 1", 0, exitGamePosts());
        dialog.nativeOnOK();
        check("exitGame posts after OK with DialogID 1", 1, exitGamePosts());
    }
}
