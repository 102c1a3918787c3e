package com;

import java.util.ArrayList;
import java.util.List;

// Stands in for the app's native dialog: records what it was asked to show; the test answers it
// through the two native callbacks.
public class CCDialog {
    public static final List<String> shown = new ArrayList<>();
    private static final CCDialog instance = new CCDialog();

    public static Object rtnInstance() { return instance; }

    public void showDialog(String title, String message) { shown.add(title + "|" + message); }

    public native void nativeOnOK();
    public native void nativeOnCancel();
}
