package com;

import java.util.ArrayList;
import java.util.List;

// An older advertisement class: only InitAds exists, the other methods are missing.
public class MorvaneIn {
    public static final List<String> calls = new ArrayList<>();
    private static final MorvaneIn instance = new MorvaneIn();

    public static Object GetInstance() { return instance; }

    public void InitAds() { calls.add("InitAds"); }
}
