package com.marrowfen.mobile.quirel.template.book;

import java.io.IOException;
import java.nio.charset.Charset;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.HashMap;
import java.util.Map;
import org.w3c.dom.Document;
import org.w3c.dom.Element;

/**
 * Undoes the obfuscation that EPUB books apply to their embedded fonts, as META-INF/encryption.xml
 * lists them: the IDPF algorithm (the first 1040 bytes XORed with the SHA-1 of the book's unique
 * identifier, blanks removed) and Adobe's (the first 1024 bytes XORed with the identifier's UUID).
 * Files it does not list come back as they are.
 */
public final class FontObfuscation {
    public static final String IDPF = "http://www.idpf.org/2008/embedding";
    public static final String ADOBE = "http://ns.adobe.com/pdf/enc#RC";
    private static final String ENCRYPTION = "META-INF/encryption.xml";
    private static final int IDPF_LENGTH = 1040;
    private static final int ADOBE_LENGTH = 1024;

    /** The algorithm of each obfuscated file, by book path. */
    private final Map<String, String> algorithms = new HashMap<String, String>();
    private final String identifier;

    private FontObfuscation(String identifier) {
        this.identifier = identifier;
    }

    /** Reads which files are obfuscated, and the key, from the book's encryption list and package document. */
    public static FontObfuscation of(BookFolder folder, Document opf) {
        FontObfuscation obfuscation = new FontObfuscation(uniqueIdentifier(opf));
        try {
            byte[] encryption = folder.read(ENCRYPTION, EpubBook.PACKAGE_BYTES_LIMIT);
            if (encryption != null) {
                for (Element data : XmlDocuments.elements(XmlDocuments.parse(encryption), "EncryptedData")) {
                    String algorithm = null;
                    for (Element method : XmlDocuments.elements(data, "EncryptionMethod")) {
                        algorithm = method.getAttribute("Algorithm");
                    }
                    for (Element reference : XmlDocuments.elements(data, "CipherReference")) {
                        obfuscation.algorithms.put(BookHref.pathOf(BookHref.resolve("", reference.getAttribute("URI"))), algorithm);
                    }
                }
            }
        } catch (IOException unreadable) {
            // Without the list, fonts are taken as they are: an obfuscated one then fails to load, as it would anyway.
        }
        return obfuscation;
    }

    /** The file's bytes as the font's maker wrote them. */
    public byte[] reveal(String path, byte[] bytes) {
        String algorithm = algorithms.get(path);
        byte[] key = IDPF.equals(algorithm) ? idpfKey(identifier) : ADOBE.equals(algorithm) ? adobeKey(identifier) : null;
        if (bytes == null || key == null || key.length == 0) {
            return bytes;
        }
        byte[] revealed = bytes.clone();
        int length = Math.min(revealed.length, IDPF.equals(algorithm) ? IDPF_LENGTH : ADOBE_LENGTH);
        for (int i = 0; i < length; i++) {
            revealed[i] ^= key[i % key.length];
        }
        return revealed;
    }

    public static byte[] idpfKey(String identifier) {
        try {
            return MessageDigest.getInstance("SHA-1").digest(identifier.replaceAll("[ \\t\\r\\n]", "").getBytes(Charset.forName("UTF-8")));
        } catch (NoSuchAlgorithmException missing) {
            return new byte[0];
        }
    }

    /** The 16 bytes of the UUID in the identifier ("urn:uuid:..."); none when it holds no UUID. */
    public static byte[] adobeKey(String identifier) {
        String hex = identifier.replaceFirst("^\\s*urn:uuid:", "").replace("-", "").trim();
        if (!hex.matches("[0-9a-fA-F]{32}")) {
            return new byte[0];
        }
        byte[] key = new byte[16];
        for (int i = 0; i < key.length; i++) {
            key[i] = (byte) Integer.parseInt(hex.substring(2 * i, 2 * i + 2), 16);
        }
        return key;
    }

    /** The text of the dc:identifier that the package element names as unique. */
    private static String uniqueIdentifier(Document opf) {
        String wanted = "";
        for (Element pack : XmlDocuments.elements(opf, "package")) {
            wanted = pack.getAttribute("unique-identifier");
        }
        String first = "";
        for (Element identifier : XmlDocuments.elements(opf, "identifier")) {
            if (identifier.getAttribute("id").equals(wanted)) {
                return identifier.getTextContent().trim();
            }
            first = first.isEmpty() ? identifier.getTextContent().trim() : first;
        }
        return first;
    }
}
