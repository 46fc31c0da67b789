package com.marrowfen.dx;

import java.io.IOException;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;

/**
 * Command line in the form the Android build tools use:
 * {@code dx --dex --output=FILE INPUT...} where each input is a class folder, a jar or a class file;
 * all of them go into the one dex file.
 */
public final class Main {
    private static final String USAGE = "usage: java -jar dx.jar --dex --output=FILE.dex FOLDER|FILE.jar|FILE.class...";

    private Main() {
    }

    public static void main(String[] args) {
        if (Relaunch.wanted()) {
            Integer status = Relaunch.run(args);
            if (status != null) {
                System.exit(status);
            }
        } else if (Relaunch.isChild()) {
            Relaunch.watchParent();
        }
        System.exit(run(args));
    }

    static int run(String[] args) {
        boolean dex = false;
        Path output = null;
        List<Path> inputs = new ArrayList<>();
        for (String arg : args) {
            if (arg.equals("--dex")) {
                dex = true;
            } else if (arg.startsWith("--output=")) {
                output = Paths.get(arg.substring("--output=".length()));
            } else if (arg.startsWith("--")) {
                System.err.println("dx: unknown option " + arg);
                System.err.println(USAGE);
                return 2;
            } else {
                inputs.add(Paths.get(arg));
            }
        }
        if (!dex || output == null || inputs.isEmpty()) {
            System.err.println(USAGE);
            return 2;
        }
        try {
            DexConverter.convert(inputs, output);
            return 0;
        } catch (ConversionException e) {
            System.err.println("dx: " + e.getMessage());
            return 1;
        } catch (IOException | RuntimeException e) {
            System.err.println("dx: conversion failed: " + e);
            return 1;
        }
    }
}
