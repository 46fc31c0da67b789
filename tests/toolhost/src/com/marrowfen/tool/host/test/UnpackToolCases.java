package com.marrowfen.tool.host.test;

import java.io.IOException;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.zip.ZipEntry;
import java.util.zip.ZipOutputStream;

/**
 * The real unpack tool in the host, with its reversed exit convention (1 for success, 0 for a
 * failure reported in error.log beside the jar) and the environment it reads once per JVM.
 */
final class UnpackToolCases {
    private UnpackToolCases() {
    }

    /** The tool is run through a link in work/app, as the desktop program may run it: error.log belongs there. */
    static HostCases cases(Path unpackTool, Path work) throws IOException {
        Path app = Files.createDirectories(work.resolve("app"));
        Path linkedTool = Files.createSymbolicLink(app.resolve("fvmtool.jar"), unpackTool.toAbsolutePath());
        Path errorLog = app.resolve("error.log");
        Path book = writeBook(work.resolve("book.zip"));
        HostCases cases = new HostCases();
        cases.add("a failed unpack exits 0 and writes error.log beside the jar as named, in FOLVANE_LANGUAGE", host -> {
            HostCases.expectExit(host.run(unpack(linkedTool, work.resolve("absent.zip"), work.resolve("out-1")), "FOLVANE_LANGUAGE=CN"), 0, "");
            HostCases.check(Files.readString(errorLog).contains("文件不存在"), "error.log: " + Files.readString(errorLog));
        });
        cases.add("the next step reads the language afresh", host -> {
            Files.deleteIfExists(errorLog);
            HostCases.expectExit(host.run(unpack(linkedTool, work.resolve("absent.zip"), work.resolve("out-2"))), 0, "");
            HostCases.check(Files.readString(errorLog).contains("no such file"), "error.log: " + Files.readString(errorLog));
        });
        cases.add("FOLVANE_UNPACK_BUDGET reaches the tool", host -> {
            Files.deleteIfExists(errorLog);
            HostCases.expectExit(host.run(unpack(linkedTool, book, work.resolve("out-3")), "FOLVANE_UNPACK_BUDGET=1"), 0, "");
            HostCases.check(Files.readString(errorLog).contains("too large"), "error.log: " + Files.readString(errorLog));
        });
        cases.add("a good unpack exits 1", host -> {
            Files.deleteIfExists(errorLog);
            Path out = work.resolve("out-4");
            HostCases.expectExit(host.run(unpack(linkedTool, book, out)), 1, "");
            HostCases.check(Files.readString(out.resolve("chapter.txt")).equals("Once upon a time"), "chapter.txt was not unpacked");
            HostCases.check(!Files.exists(errorLog), "error.log after a good unpack");
        });
        return cases;
    }

    private static List<String> unpack(Path tool, Path book, Path destination) {
        return List.of("-classpath", tool.toString(), "com.marrowfen.tool.Unzipper", "-UZ", book.toString(), destination.toString(), "UTF-8");
    }

    private static Path writeBook(Path zip) throws IOException {
        try (OutputStream file = Files.newOutputStream(zip); ZipOutputStream out = new ZipOutputStream(file)) {
            out.putNextEntry(new ZipEntry("chapter.txt"));
            out.write("Once upon a time".getBytes(StandardCharsets.UTF_8));
            out.closeEntry();
        }
        return zip;
    }
}
