package com.marrowfen.packageverifier;

import java.io.ByteArrayInputStream;
import java.math.BigInteger;
import java.security.GeneralSecurityException;
import java.security.Signature;
import java.security.cert.CertificateFactory;
import java.security.cert.X509Certificate;
import java.util.Arrays;
import java.util.List;

/**
 * The v1 signature block (META-INF/NAME.RSA): a PKCS #7 SignedData with the signature file's
 * SHA-256 with RSA signature and the signer's certificate, the content detached. Only the form our
 * signer writes is understood: one signer, no signed or unsigned attributes.
 */
final class SignatureBlock {
    private static final String SIGNED_DATA = "1.2.840.113549.1.7.2";
    private static final String DATA = "1.2.840.113549.1.7.1";
    private static final String SHA256 = "2.16.840.1.101.3.4.2.1";
    private static final List<String> RSA_SIGNATURES = List.of("1.2.840.113549.1.1.1", "1.2.840.113549.1.1.11");

    private SignatureBlock() {
    }

    /** The certificate whose key signed `signatureFile`; refused unless the block proves exactly that. */
    static X509Certificate verify(byte[] block, byte[] signatureFile) throws Refused {
        List<Der> contentInfo = Der.parse(block).expect(Der.SEQUENCE, "content").children(2, "content");
        Refused.unless(contentInfo.get(0).oid("content type").equals(SIGNED_DATA), "the v1 signature block is no signed data");
        List<Der> signedData = contentInfo.get(1).expect(Der.CONTEXT_0, "content").children(1, "content").get(0)
                .expect(Der.SEQUENCE, "signed data").children();
        Refused.unless(signedData.size() == 5, "the v1 signature block's signed data is not as expected");
        List<Der> content = signedData.get(2).expect(Der.SEQUENCE, "content info").children(1, "content info");
        Refused.unless(content.get(0).oid("content info").equals(DATA), "the v1 signature block signs no detached data");
        List<Der> certificates = signedData.get(3).expect(Der.CONTEXT_0, "certificates").children();
        List<Der> signer = signedData.get(4).expect(Der.SET, "signers").children(1, "signers").get(0)
                .expect(Der.SEQUENCE, "signer").children(5, "signer");
        Refused.unless(signer.get(0).integer("signer's version").equals(BigInteger.ONE),
                "the v1 signature block's signer has a version this check does not know");
        List<Der> issuerAndSerial = signer.get(1).expect(Der.SEQUENCE, "signer's certificate").children(2, "signer's certificate");
        Refused.unless(algorithm(signer.get(2)).equals(SHA256), "the v1 signature is not made over a SHA-256 digest");
        Refused.unless(RSA_SIGNATURES.contains(algorithm(signer.get(3))), "the v1 signature is not an RSA signature");
        byte[] signature = signer.get(4).expect(Der.OCTET_STRING, "signature").contents();

        X509Certificate certificate = signersCertificate(certificates, issuerAndSerial.get(0).encoded(),
                issuerAndSerial.get(1).integer("serial number"));
        try {
            Signature verifier = Signature.getInstance("SHA256withRSA");
            verifier.initVerify(certificate.getPublicKey());
            verifier.update(signatureFile);
            Refused.unless(verifier.verify(signature), "the v1 signature does not verify the signature file");
        } catch (GeneralSecurityException e) {
            throw new Refused("the v1 signature does not verify the signature file", e);
        }
        return certificate;
    }

    /** An AlgorithmIdentifier's object identifier; its parameters, when there, must be NULL. */
    private static String algorithm(Der identifier) throws Refused {
        List<Der> parts = identifier.expect(Der.SEQUENCE, "algorithm").children();
        Refused.unless(parts.size() == 1 || (parts.size() == 2 && parts.get(1).tag == Der.NULL),
                "the v1 signature block names an algorithm with parameters");
        return parts.get(0).oid("algorithm");
    }

    private static X509Certificate signersCertificate(List<Der> certificates, byte[] issuer, BigInteger serial) throws Refused {
        for (Der encoded : certificates) {
            X509Certificate certificate;
            try {
                certificate = (X509Certificate) CertificateFactory.getInstance("X.509")
                        .generateCertificate(new ByteArrayInputStream(encoded.encoded()));
            } catch (GeneralSecurityException e) {
                throw new Refused("a certificate of the v1 signature block cannot be read", e);
            }
            if (Arrays.equals(certificate.getIssuerX500Principal().getEncoded(), issuer)
                    && certificate.getSerialNumber().equals(serial)) {
                return certificate;
            }
        }
        throw new Refused("the v1 signature block holds no certificate of its signer");
    }
}
