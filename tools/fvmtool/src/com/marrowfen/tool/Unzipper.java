package com.marrowfen.tool;

import java.io.File;
import java.io.IOException;
import java.nio.channels.FileChannel;
import java.nio.charset.Charset;
import java.nio.charset.IllegalCharsetNameException;
import java.nio.charset.StandardCharsets;
import java.nio.charset.UnsupportedCharsetException;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;

/**
 * The unpack tool that the desktop program runs during a build:
 *
 * <pre>
 * -UZ1 programFile dest namesEncoding entry      the public entry (bin/Chapter.class) into dest/bin
 * -UZ  book dest namesEncoding                   a ZIP or EPUB book into dest
 * -UZN namesEncoding book1 dest1 [book2 dest2 ...]
 *                                                several books in one run, each as -UZ unpacks
 *                                                it; the build's allowance covers them together
 * -UZ  programFile dest namesEncoding appid/key bookEncoding appName
 *                                                the app template into dest, then the app name
 *                                                and the book encoding into it
 * -KS  keystore                                  whether the template's keystore opens with the
 *                                                password in FOLVANE_KEYSTORE_PASSWORD
 * </pre>
 *
 * With FOLVANE_BOOK_SOURCES set, a book run checks the book's files as it would unpack them but
 * writes only their folders and an index of where each file lies in its book (BookSourceIndex),
 * from which the APK builder takes them.
 *
 * The exit code is 1 on success and 0 on failure, as the desktop program expects; a failure
 * also leaves one line in error.log beside this jar, in the language that FOLVANE_LANGUAGE names.
 */
public final class Unzipper {
    private static final int SUCCEEDED = 1;
    private static final int FAILED = 0;
    private static final String PACKAGE_FOLDER = "bin/com/marrowfen/mobile/quirel/";
    private static final String BOOKS_MODE = "-UZN";
    /** The book that a run of several books is unpacking, for the report of its failure. */
    private static String bookUnpacking;

    private Unzipper() {
    }

    public static void main(String[] args) {
        if (args.length == 2 && args[0].equals(KeystoreCheck.MODE)) {
            System.exit(KeystoreCheck.opens(args[1]) ? SUCCEEDED : FAILED);
        }
        int exitCode = FAILED;
        try {
            run(args);
            exitCode = SUCCEEDED;
        } catch (Throwable failure) {
            report(args, failure);
        }
        System.exit(exitCode);
    }

    private static void run(String[] args) throws UnpackFailure, IOException {
        if (isBookRun(args)) {
            Charset names = charset(args[3]);
            Path book = existingFile(args[1]);
            new ZipUnpacker(SafeDestination.create(args[2]), bookLimits()).unpackBook(book, names);
        } else if (isBooksRun(args)) {
            unpackBooks(args);
        } else if (isPublicEntryRun(args)) {
            unpackPublicEntry(args[1], args[2], charset(args[3]), args[4]);
        } else if (isTemplateRun(args)) {
            unpackTemplate(args[1], args[2], charset(args[3]), args[4], args[5], args[6]);
        } else {
            throw new UnpackFailure(Message.USAGE);
        }
    }

    private static boolean isBookRun(String[] args) {
        return args.length == 4 && args[0].equals("-UZ");
    }

    private static boolean isBooksRun(String[] args) {
        return args.length >= 4 && args.length % 2 == 0 && args[0].equals(BOOKS_MODE);
    }

    private static void unpackBooks(String[] args) throws UnpackFailure, IOException {
        Charset names = charset(args[1]);
        ArchiveLimits limits = bookLimits();
        for (int i = 2; i < args.length; i += 2) {
            bookUnpacking = args[i];
            Path book = existingFile(args[i]);
            long written = new ZipUnpacker(SafeDestination.create(args[i + 1]), limits).unpackBook(book, names);
            limits = limits.withBudgetLeft(limits.buildBudget - written);
        }
    }

    /** A book's limits, with the build's allowance less what its books indexed so far unpack to. */
    private static ArchiveLimits bookLimits() throws UnpackFailure {
        ArchiveLimits limits = ArchiveLimits.forBook();
        return limits.withBudgetLeft(limits.buildBudget - BookSourceIndex.recordedBytes());
    }

    private static boolean isPublicEntryRun(String[] args) {
        return args.length == 5 && args[0].equals("-UZ1");
    }

    private static boolean isTemplateRun(String[] args) {
        return args.length == 7 && args[0].equals("-UZ");
    }

    private static void unpackPublicEntry(String programPath, String dest, Charset names, String entry) throws UnpackFailure, IOException {
        ProgramFile program = ProgramFile.open(existingFile(programPath));
        try {
            unpackPayload(program.publicPart(), SafeDestination.create(dest), names, entry);
        } finally {
            program.close();
        }
    }

    private static void unpackTemplate(String programPath, String dest, Charset names, String appIdAndKey,
            String bookEncoding, String appName) throws UnpackFailure, IOException {
        int slash = appIdAndKey.indexOf('/');
        String appId = slash < 0 ? "" : appIdAndKey.substring(0, slash);
        if (!ProgramFile.isAppId(appId)) {
            throw new UnpackFailure(Message.NOT_APP_ID, appIdAndKey);
        }
        if (hasLineBreak(bookEncoding)) {
            throw new UnpackFailure(Message.ENCODING_LINE_BREAK);
        }
        ProgramFile program = ProgramFile.open(existingFile(programPath));
        byte[] template;
        try {
            template = program.template(appIdAndKey, appId);
        } finally {
            program.close();
        }
        SafeDestination destination = SafeDestination.create(dest);
        unpackPayload(template, destination, names, null);
        if (!appName.isEmpty()) {
            AppLabel.apply(destination, appName);
        }
        Path configFile = destination.resolve(PACKAGE_FOLDER + appId + "/config.ini");
        PackageConfig config = PackageConfig.load(configFile);
        config.setValue("encoding", bookEncoding);
        try (FileChannel out = destination.createFile(configFile)) {
            config.saveTo(out);
        }
    }

    /** ZipFile needs a file: the payload goes into the destination for as long as it is read. */
    private static void unpackPayload(byte[] zip, SafeDestination destination, Charset names, String onlyName)
            throws UnpackFailure, IOException {
        Path payload = Files.createTempFile(destination.root(), "fvmtool-", ".zip");
        try {
            Files.write(payload, zip);
            new ZipUnpacker(destination, ArchiveLimits.fromSystemProperties()).unpack(payload, names, onlyName);
        } finally {
            Files.deleteIfExists(payload);
        }
    }

    private static Path existingFile(String path) throws UnpackFailure {
        Path file = Path.of(path);
        if (Files.isDirectory(file)) {
            throw new UnpackFailure(Message.IS_FOLDER);
        }
        if (!Files.isRegularFile(file)) {
            throw new UnpackFailure(Message.NO_SUCH_FILE);
        }
        return file;
    }

    /**
     * Windows in Taiwan writes names in code page 950, a superset of plain Big5 that Java keeps
     * apart, so "BIG5" reads them with that code page.
     */
    private static Charset charset(String name) throws UnpackFailure {
        try {
            return Charset.forName(name.equalsIgnoreCase("BIG5") ? "x-windows-950" : name);
        } catch (IllegalCharsetNameException | UnsupportedCharsetException e) {
            throw new UnpackFailure(e, Message.UNKNOWN_ENCODING, name);
        }
    }

    private static boolean hasLineBreak(String text) {
        return text.indexOf('\r') >= 0 || text.indexOf('\n') >= 0;
    }

    private static void report(String[] args, Throwable failure) {
        try {
            String reason = failure instanceof UnpackFailure ? failure.getMessage()
                    : failure instanceof InvalidPathException ? Message.UNEXPRESSIBLE_PATH.format(failure.getMessage())
                    : Message.UNEXPECTED.format(failure);
            String line = isBookRun(args) ? Message.LINE_FOR_BOOK.format(args[1], reason)
                    : isBooksRun(args) && bookUnpacking != null ? Message.LINE_FOR_BOOK.format(bookUnpacking, reason)
                    : isPublicEntryRun(args) || isTemplateRun(args) ? Message.LINE_FOR_PROGRAM_FILE.format(args[1], reason)
                    : Message.LINE_FOR_TOOL.format(reason);
            line = line.replace('\r', ' ').replace('\n', ' ');
            System.err.println(line);
            Files.write(errorLog(), line.getBytes(StandardCharsets.UTF_8));
        } catch (Throwable unreported) {
            // The exit code still tells the caller that the run failed.
        }
    }

    /**
     * error.log goes beside the jar under the path the tool was started with, not the jar's real
     * path: the desktop program reads it from its own folder, where the jar may be a link.
     */
    private static Path errorLog() {
        String jar = System.getProperty("java.class.path", "").split(File.pathSeparator, -1)[0];
        return Path.of(jar).toAbsolutePath().resolveSibling("error.log");
    }
}
