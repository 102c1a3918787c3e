package com;

import java.util.ArrayList;
import java.util.List;

// A dialog class without showDialog: the native side must skip the call silently.
public class CCDialog {
    public static final List<String> shown = new ArrayList<>();
    private static final CCDialog instance = new CCDialog();

    public static Object rtnInstance() { return instance; }

    public native void nativeOnOK();
    public native void nativeOnCancel();
}
