package com.marrowfen.packageverifier;

import java.io.ByteArrayInputStream;
import java.nio.ByteBuffer;
import java.security.GeneralSecurityException;
import java.security.KeyFactory;
import java.security.PublicKey;
import java.security.Signature;
import java.security.cert.CertificateFactory;
import java.security.cert.X509Certificate;
import java.security.spec.X509EncodedKeySpec;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The one signer of a v2 or v3 signature: its signatures of the signed data, verified with its
 * public key, which must be its certificate's; the content digest it signed; and for v3 the
 * platform levels it covers. The algorithm is the one our keys (RSA up to 3072 bits) sign with;
 * any other, a second signer or an attribute this check does not know (a key rotation proof) is
 * refused rather than passed over.
 */
final class SchemeSigner {
    static final int RSA_PKCS1_SHA256 = 0x0103;
    /** v2's attribute saying the package was also signed with a later scheme, which must then be there. */
    private static final int STRIPPING_PROTECTION = 0xbeeff00d;
    private static final int V3_SCHEME_ID = 3;
    /** The first platform level that reads v3 signatures. */
    private static final int FIRST_V3_LEVEL = 28;

    final X509Certificate certificate;
    final byte[] contentDigest;

    private SchemeSigner(X509Certificate certificate, byte[] contentDigest) {
        this.certificate = certificate;
        this.contentDigest = contentDigest;
    }

    static SchemeSigner v2(ByteBuffer value) throws Refused {
        return read(value, false, 0);
    }

    static SchemeSigner v3(ByteBuffer value, int minSdk) throws Refused {
        return read(value, true, minSdk);
    }

    private static SchemeSigner read(ByteBuffer value, boolean v3, int minSdk) throws Refused {
        String scheme = v3 ? "the v3 signature" : "the v2 signature";
        ByteBuffer signers = LengthPrefixed.next(value, scheme);
        LengthPrefixed.requireEnd(value, scheme);
        ByteBuffer signer = LengthPrefixed.next(signers, scheme);
        Refused.unless(!signers.hasRemaining(), scheme + " has more than one signer");

        ByteBuffer signedData = LengthPrefixed.next(signer, scheme);
        int signerMin = v3 ? LengthPrefixed.int32(signer, scheme) : 0;
        int signerMax = v3 ? LengthPrefixed.int32(signer, scheme) : 0;
        ByteBuffer signatures = LengthPrefixed.next(signer, scheme);
        byte[] publicKeyBytes = LengthPrefixed.bytes(signer, scheme);
        LengthPrefixed.requireEnd(signer, scheme);

        List<Integer> signedAlgorithms = verifySignatures(signatures, publicKey(publicKeyBytes, scheme), signedData, scheme);

        ByteBuffer digests = LengthPrefixed.next(signedData, scheme);
        ByteBuffer certificates = LengthPrefixed.next(signedData, scheme);
        if (v3) {
            Refused.unless(LengthPrefixed.int32(signedData, scheme) == signerMin
                            && LengthPrefixed.int32(signedData, scheme) == signerMax,
                    scheme + "'s signed platform levels differ from its signer's");
            Refused.unless(signerMin <= Math.max(FIRST_V3_LEVEL, minSdk) && signerMax == Integer.MAX_VALUE,
                    scheme + " covers platform levels " + signerMin + " to " + signerMax + ", not every level that reads it");
        }
        ByteBuffer attributes = LengthPrefixed.next(signedData, scheme);
        // Our signer ends v2's signed data with an empty record; empty records carry nothing.
        while (!v3 && signedData.hasRemaining()) {
            Refused.unless(!LengthPrefixed.next(signedData, scheme).hasRemaining(), scheme + " holds more than this check knows");
        }
        LengthPrefixed.requireEnd(signedData, scheme);
        readAttributes(attributes, v3, scheme);

        byte[] contentDigest = contentDigest(digests, signedAlgorithms, scheme);
        X509Certificate certificate = firstCertificate(certificates, scheme);
        Refused.unless(Arrays.equals(certificate.getPublicKey().getEncoded(), publicKeyBytes),
                scheme + "'s public key is not its certificate's");
        return new SchemeSigner(certificate, contentDigest);
    }

    /** Verifies each signature of the signed data; returns their algorithms in order. */
    private static List<Integer> verifySignatures(ByteBuffer signatures, PublicKey publicKey, ByteBuffer signedData, String scheme)
            throws Refused {
        List<Integer> algorithms = new ArrayList<>();
        Refused.unless(signatures.hasRemaining(), scheme + " holds no signature");
        while (signatures.hasRemaining()) {
            ByteBuffer signature = LengthPrefixed.next(signatures, scheme);
            int algorithm = LengthPrefixed.int32(signature, scheme);
            byte[] bytes = LengthPrefixed.bytes(signature, scheme);
            LengthPrefixed.requireEnd(signature, scheme);
            Refused.unless(algorithm == RSA_PKCS1_SHA256,
                    String.format("%s uses signature algorithm 0x%04x, which this check does not know", scheme, algorithm));
            Refused.unless(!algorithms.contains(algorithm), scheme + " is signed twice with one algorithm");
            algorithms.add(algorithm);
            Refused.unless(verifies(publicKey, signedData.duplicate(), bytes), scheme + " does not verify with its key");
        }
        return algorithms;
    }

    /** The content digest signed for the one algorithm there is, which the signatures must name alike. */
    private static byte[] contentDigest(ByteBuffer digests, List<Integer> signedAlgorithms, String scheme) throws Refused {
        List<Integer> algorithms = new ArrayList<>();
        byte[] contentDigest = null;
        while (digests.hasRemaining()) {
            ByteBuffer digest = LengthPrefixed.next(digests, scheme);
            algorithms.add(LengthPrefixed.int32(digest, scheme));
            contentDigest = LengthPrefixed.bytes(digest, scheme);
            LengthPrefixed.requireEnd(digest, scheme);
        }
        Refused.unless(algorithms.equals(signedAlgorithms), scheme + " lists other algorithms for its digests than for its signatures");
        return contentDigest;
    }

    /** v2 may say that a v3 signature goes with it (the build always has one); v3 may say nothing more. */
    private static void readAttributes(ByteBuffer attributes, boolean v3, String scheme) throws Refused {
        while (attributes.hasRemaining()) {
            ByteBuffer attribute = LengthPrefixed.next(attributes, scheme);
            int id = LengthPrefixed.int32(attribute, scheme);
            boolean strippingProtection = !v3 && id == STRIPPING_PROTECTION && attribute.remaining() == 4
                    && attribute.getInt() == V3_SCHEME_ID;
            Refused.unless(strippingProtection,
                    String.format("%s has an attribute this check does not know (ID 0x%08x)", scheme, id));
        }
    }

    private static PublicKey publicKey(byte[] encoded, String scheme) throws Refused {
        try {
            return KeyFactory.getInstance("RSA").generatePublic(new X509EncodedKeySpec(encoded));
        } catch (GeneralSecurityException e) {
            throw new Refused(scheme + "'s public key is not an RSA key", e);
        }
    }

    private static boolean verifies(PublicKey key, ByteBuffer data, byte[] signature) throws Refused {
        try {
            Signature verifier = Signature.getInstance("SHA256withRSA");
            verifier.initVerify(key);
            verifier.update(data);
            return verifier.verify(signature);
        } catch (GeneralSecurityException e) {
            return false;
        }
    }

    private static X509Certificate firstCertificate(ByteBuffer certificates, String scheme) throws Refused {
        Refused.unless(certificates.hasRemaining(), scheme + " holds no certificate");
        byte[] first = LengthPrefixed.bytes(certificates, scheme);
        try {
            return (X509Certificate) CertificateFactory.getInstance("X.509")
                    .generateCertificate(new ByteArrayInputStream(first));
        } catch (GeneralSecurityException e) {
            throw new Refused(scheme + "'s certificate cannot be read", e);
        }
    }
}
