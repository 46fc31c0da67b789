package com.android.sdklib.build;

import com.marrowfen.apkbuilder.ApkBuilderCommand;

/**
 * Folvane's APK builder under the name and command line of the Android SDK's, so that an SDK's
 * sdklib.jar can still stand in for it: {@code ApkBuilderMain <apk> -u [-v] [-z <archive>]
 * [-f <file>] [-rf <folder>] ...}. Exits with 0 when it wrote the package, 1 otherwise.
 */
public final class ApkBuilderMain {
    private ApkBuilderMain() {
    }

    public static void main(String[] args) {
        System.exit(ApkBuilderCommand.run(args, System.err));
    }
}
