package com;

import java.util.ArrayList;
import java.util.List;

// Stands in for the app's advertisement singleton: records every call the native side makes.
public class MorvaneIn {
    public static final List<String> calls = new ArrayList<>();
    private static final MorvaneIn instance = new MorvaneIn();

    public static Object GetInstance() { return instance; }

    public void InitAds() { calls.add("InitAds"); }
    public void ShowBannerAd() { calls.add("ShowBannerAd"); }
    public void ShowFullAds(String placement) { calls.add("ShowFullAds(" + placement + ")"); }
    public void CloseBannerAd() { calls.add("CloseBannerAd"); }
}
