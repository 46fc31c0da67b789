package com.marrowfen.packageverifier;

import java.security.MessageDigest;
import java.security.cert.X509Certificate;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Base64;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * The v1 (JAR) signature: the signature file signed by the signature block, the manifest and each
 * of its sections digested in the signature file, and the SHA-256 digest that the manifest gives
 * for every entry, checked later with the rest of the package's bytes. Every entry but the
 * signature's own files must be named, and every name must be an entry. The signature file must
 * say that the package is also signed with v2 and v3, so that stripping those is caught.
 */
final class JarSignature {
    private static final String META_INF = "META-INF/";
    private static final String MANIFEST = "META-INF/MANIFEST.MF";
    private static final String DIGEST = "SHA-256-Digest";
    private static final Set<Integer> SCHEMES_BESIDES_V1 = Set.of(2, 3);

    final X509Certificate certificate;
    /** The SHA-256 digest of each entry's uncompressed data, by name. */
    final Map<String, byte[]> entryDigests;

    private JarSignature(X509Certificate certificate, Map<String, byte[]> entryDigests) {
        this.certificate = certificate;
        this.entryDigests = entryDigests;
    }

    static JarSignature read(PackageBytes bytes, ZipLayout zip) throws Refused {
        List<String> signatureFiles = new ArrayList<>();
        List<String> otherSignatureFiles = new ArrayList<>();
        for (String name : zip.entries.keySet()) {
            if (isSignatureFile(name) && !name.equals(MANIFEST)) {
                (name.endsWith(".SF") ? signatureFiles : otherSignatureFiles).add(name);
            }
        }
        Refused.unless(zip.entries.containsKey(MANIFEST), "the package has no v1 signature: it has no " + MANIFEST);
        Refused.unless(signatureFiles.size() == 1, signatureFiles.isEmpty()
                ? "the package has no v1 signature: it has no signature file"
                : "the package has more than one v1 signer: " + signatureFiles);
        String signatureFile = signatureFiles.get(0);
        String blockName = signatureFile.substring(0, signatureFile.length() - ".SF".length()) + ".RSA";
        Refused.unless(otherSignatureFiles.equals(List.of(blockName)),
                "the v1 signature's files are not one signature file and its block " + blockName + ": " + otherSignatureFiles);

        byte[] signature = EntryContent.read(bytes, zip.entries.get(signatureFile));
        X509Certificate certificate = SignatureBlock.verify(EntryContent.read(bytes, zip.entries.get(blockName)), signature);
        byte[] manifest = EntryContent.read(bytes, zip.entries.get(MANIFEST));
        List<ManifestSection> manifestSections = ManifestSection.parse(manifest, MANIFEST);
        checkSignatureFile(ManifestSection.parse(signature, signatureFile), manifest, manifestSections, signatureFile);
        return new JarSignature(certificate, entryDigests(manifestSections, zip));
    }

    /** The manifest, the v1 signature files, and other signature files of the JAR format. */
    static boolean isSignatureFile(String name) {
        if (!name.startsWith(META_INF) || name.indexOf('/', META_INF.length()) >= 0) {
            return false;
        }
        String file = name.substring(META_INF.length());
        return name.equals(MANIFEST) || file.startsWith("SIG-") || file.endsWith(".SF") || file.endsWith(".RSA")
                || file.endsWith(".DSA") || file.endsWith(".EC");
    }

    private static void checkSignatureFile(List<ManifestSection> sections, byte[] manifest, List<ManifestSection> manifestSections,
                                           String fileName) throws Refused {
        Map<String, String> main = sections.get(0).attributes;
        Refused.unless(main.containsKey("Signature-Version"), fileName + " is no signature file");
        Refused.unless(matches(main.get(DIGEST + "-Manifest"), manifest),
                fileName + " does not hold the manifest's SHA-256 digest");
        String mainDigest = main.get(DIGEST + "-Manifest-Main-Attributes");
        Refused.unless(mainDigest == null || matches(mainDigest, manifestSections.get(0).bytes),
                fileName + " holds a wrong digest of the manifest's main attributes");
        for (String attribute : main.keySet()) {
            Refused.unless(!attribute.endsWith("-Digest-Manifest") || attribute.equals(DIGEST + "-Manifest"),
                    fileName + " holds a digest this check does not know: " + attribute);
        }
        Refused.unless(schemes(main.get("X-Android-APK-Signed")).equals(SCHEMES_BESIDES_V1),
                fileName + " does not say that the package is signed with v2 and v3 too");

        Map<String, ManifestSection> byName = new HashMap<>();
        for (ManifestSection section : manifestSections.subList(1, manifestSections.size())) {
            Refused.unless(section.name() != null, MANIFEST + " has a section without a name");
            Refused.unless(byName.put(section.name(), section) == null, MANIFEST + " names " + section.name() + " twice");
        }
        Set<String> signed = new HashSet<>();
        for (ManifestSection section : sections.subList(1, sections.size())) {
            ManifestSection named = byName.get(section.name());
            Refused.unless(named != null, fileName + " names a section the manifest lacks: " + section.name());
            Refused.unless(signed.add(section.name()), fileName + " names " + section.name() + " twice");
            Refused.unless(section.attributes.keySet().equals(Set.of("Name", DIGEST)),
                    fileName + "'s section " + section.name() + " holds what this check does not know");
            Refused.unless(matches(section.attributes.get(DIGEST), named.bytes),
                    fileName + " holds a wrong digest of the manifest's section " + section.name());
        }
        Refused.unless(signed.equals(byName.keySet()), fileName + " does not sign every section of the manifest");
    }

    /** The schemes that X-Android-APK-Signed names, such as "2, 3"; empty when it is missing. */
    private static Set<Integer> schemes(String value) throws Refused {
        Set<Integer> schemes = new HashSet<>();
        if (value == null) {
            return schemes;
        }
        for (String scheme : value.split(",")) {
            try {
                schemes.add(Integer.parseInt(scheme.trim()));
            } catch (NumberFormatException e) {
                throw new Refused("the v1 signature names a scheme that is no number: " + value);
            }
        }
        return schemes;
    }

    private static Map<String, byte[]> entryDigests(List<ManifestSection> sections, ZipLayout zip) throws Refused {
        Map<String, byte[]> digests = new HashMap<>();
        for (ManifestSection section : sections.subList(1, sections.size())) {
            String name = section.name();
            Refused.unless(section.attributes.keySet().equals(Set.of("Name", DIGEST)),
                    MANIFEST + "'s section " + name + " holds what this check does not know");
            Refused.unless(zip.entries.containsKey(name) && !isSignatureFile(name),
                    MANIFEST + " names an entry the package lacks: " + name);
            digests.put(name, decode(section.attributes.get(DIGEST), name));
        }
        for (ZipEntry entry : zip.entries.values()) {
            Refused.unless(digests.containsKey(entry.name) || isSignatureFile(entry.name) || (entry.isDirectory() && entry.size == 0),
                    entry.name + " is not signed: " + MANIFEST + " does not name it");
        }
        return digests;
    }

    private static boolean matches(String base64Digest, byte[] data) throws Refused {
        return base64Digest != null && Arrays.equals(decode(base64Digest, "a digest"), EntryContent.sha256().digest(data));
    }

    private static byte[] decode(String base64, String what) throws Refused {
        try {
            return Base64.getDecoder().decode(base64);
        } catch (IllegalArgumentException e) {
            throw new Refused("the digest of " + what + " is not Base64", e);
        }
    }

    /** Whether `computed` is the manifest's digest of `entry`. */
    boolean signs(String entry, byte[] computed) {
        return MessageDigest.isEqual(entryDigests.get(entry), computed);
    }
}
