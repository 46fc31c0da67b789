package com.marrowfen.packageverifier;

import java.io.IOException;
import java.io.PrintStream;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.security.MessageDigest;

/**
 * The build's check of a signed package, independent of the signer: the ZIP layout, the v1, v2
 * and v3 signatures, all three by one certificate, and the package's bytes read once on every
 * core for the v1 entry digests and the content digest that v2 and v3 both sign. Exits with 0
 * when the package verifies, otherwise with 1 and the reason on standard error. The v1 digests
 * are SHA-256, which Android reads from level 18 on.
 */
public final class PackageVerifier {
    private static final String USAGE = "usage: packageverifier --min-sdk-version <level, 18 or more> <apk>";
    private static final int FIRST_SHA256_LEVEL = 18;

    private PackageVerifier() {
    }

    public static void main(String[] args) {
        System.exit(run(args, System.err));
    }

    static int run(String[] args, PrintStream errors) {
        int minSdk;
        try {
            minSdk = args.length == 3 && args[0].equals("--min-sdk-version") ? Integer.parseInt(args[1]) : -1;
        } catch (NumberFormatException e) {
            minSdk = -1;
        }
        if (minSdk < FIRST_SHA256_LEVEL) {
            errors.println(USAGE);
            return 1;
        }
        Path apk = Paths.get(args[2]);
        try (PackageBytes bytes = new PackageBytes(apk)) {
            verify(bytes, minSdk);
            return 0;
        } catch (Refused e) {
            errors.println("ERROR: " + apk + " does not verify: " + e.getMessage());
            return 1;
        } catch (IOException e) {
            errors.println("ERROR: " + e);
            return 1;
        } catch (RuntimeException e) {
            // A record too malformed for the checks above still gets a refusal, not a stack trace.
            errors.println("ERROR: " + apk + " cannot be read: " + e);
            return 1;
        }
    }

    /** The cheap checks first, so that a broken package is refused before its bytes are read. */
    private static void verify(PackageBytes bytes, int minSdk) throws Refused {
        ZipLayout zip = ZipLayout.read(bytes);
        SigningBlock block = SigningBlock.read(bytes, zip);
        SchemeSigner v2 = SchemeSigner.v2(block.scheme(SigningBlock.V2, "v2"));
        SchemeSigner v3 = SchemeSigner.v3(block.scheme(SigningBlock.V3, "v3"), minSdk);
        JarSignature v1 = JarSignature.read(bytes, zip);
        Refused.unless(v1.certificate.equals(v2.certificate) && v2.certificate.equals(v3.certificate),
                "the v1, v2 and v3 signatures are not made with one certificate");
        byte[] contentDigest = PackagePass.run(bytes, zip, block, v1);
        Refused.unless(MessageDigest.isEqual(contentDigest, v2.contentDigest),
                "the package's bytes are not those the v2 signature signed");
        Refused.unless(MessageDigest.isEqual(contentDigest, v3.contentDigest),
                "the package's bytes are not those the v3 signature signed");
    }
}
