package com.marrowfen.packagesigner;

import java.io.PrintStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.util.HashMap;
import java.util.Map;

/**
 * Signs a package with the v1, v2 and v3 schemes, in place: the unsigned package is renamed to the
 * signed one and only its end is rewritten, so its entries are neither copied nor compressed again.
 * The package must already be aligned, as the APK builder writes it. The keystore password is read
 * from the environment variable named by {@code --ks-pass env:NAME}, never from the command line,
 * and opens the key too. Exits with 0 when the signed package stands at {@code --out}, 1 otherwise
 * (and then no file stands there).
 */
public final class PackageSigner {
    private static final String USAGE = "usage: packagesigner --ks <keystore> --ks-key-alias <alias> --ks-pass env:<variable>"
            + " --min-sdk-version <level> --in <unsigned apk> --out <signed apk>";
    private static final String[] OPTIONS = {"--ks", "--ks-key-alias", "--ks-pass", "--min-sdk-version", "--in", "--out"};

    private PackageSigner() {
    }

    public static void main(String[] args) {
        System.exit(run(args, System.err));
    }

    static int run(String[] args, PrintStream errors) {
        Map<String, String> options = options(args);
        if (options == null) {
            errors.println(USAGE);
            return 1;
        }
        String passwordSource = options.get("--ks-pass");
        if (!passwordSource.startsWith("env:")) {
            errors.println("ERROR: the keystore password is read from the environment only (--ks-pass env:<variable>)");
            return 1;
        }
        String password = System.getenv(passwordSource.substring("env:".length()));
        if (password == null) {
            errors.println("ERROR: " + passwordSource.substring("env:".length()) + " is not set");
            return 1;
        }
        int minSdk;
        try {
            minSdk = Integer.parseInt(options.get("--min-sdk-version"));
        } catch (NumberFormatException e) {
            errors.println(USAGE);
            return 1;
        }
        Path unsigned = Paths.get(options.get("--in"));
        Path signed = Paths.get(options.get("--out"));
        try {
            SigningKey key = SigningKey.load(Paths.get(options.get("--ks")), options.get("--ks-key-alias"), password.toCharArray());
            Files.move(unsigned, signed, StandardCopyOption.REPLACE_EXISTING);
            try {
                InPlaceSigner.sign(signed, key, minSdk);
            } catch (Exception | Error e) {
                Files.deleteIfExists(signed);
                throw e;
            }
            return 0;
        } catch (Exception e) {
            errors.println("ERROR: " + e);
            return 1;
        }
    }

    /** Each option once, with its value; null when one is missing, unknown or given twice. */
    private static Map<String, String> options(String[] args) {
        Map<String, String> options = new HashMap<>();
        for (int i = 0; i + 1 < args.length; i += 2) {
            if (!java.util.Arrays.asList(OPTIONS).contains(args[i]) || options.put(args[i], args[i + 1]) != null) {
                return null;
            }
        }
        return args.length % 2 == 0 && options.size() == OPTIONS.length ? options : null;
    }
}
