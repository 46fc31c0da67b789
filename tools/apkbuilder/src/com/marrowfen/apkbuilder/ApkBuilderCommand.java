package com.marrowfen.apkbuilder;

import java.io.IOException;
import java.io.PrintStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * The APK builder's command line: the package, then inputs in the order given. -u (unsigned) is
 * required, since signing is apksigner's; -v is accepted and changes nothing.
 */
public final class ApkBuilderCommand {
    private static final String USAGE = "usage: ApkBuilderMain <apk> -u [-v] [-z <archive>] [-f <file>] [-rf <folder>] ...";

    private ApkBuilderCommand() {
    }

    /** Builds the package; the exit status (0 when it was written). */
    public static int run(String[] args, PrintStream errors) {
        if (args.length < 2 || !hasUnsignedFlag(args)) {
            errors.println(USAGE);
            return 1;
        }
        Path output = Paths.get(args[0]);
        try (PackageAssembler assembler = new PackageAssembler(output, BookSources.fromEnvironment())) {
            for (int i = 1; i < args.length; i++) {
                String option = args[i];
                if (option.equals("-u") || option.equals("-v")) {
                    continue;
                }
                if (i + 1 >= args.length) {
                    errors.println(USAGE);
                    return 1;
                }
                Path input = Paths.get(args[++i]);
                if (!Files.exists(input)) {
                    errors.println("ERROR: " + input + " does not exist");
                    return 1;
                }
                switch (option) {
                case "-z":
                    assembler.addArchive(input);
                    break;
                case "-f":
                    assembler.addFile(input, input.getFileName().toString());
                    break;
                case "-rf":
                    assembler.addFolder(input);
                    break;
                default:
                    errors.println(USAGE);
                    return 1;
                }
            }
            assembler.finish();
            return 0;
        } catch (IOException | DuplicateEntryException | RuntimeException e) {
            errors.println("ERROR: " + e.getMessage());
            return 1;
        }
    }

    private static boolean hasUnsignedFlag(String[] args) {
        for (int i = 1; i < args.length; i++) {
            if (args[i].equals("-u")) {
                return true;
            }
        }
        return false;
    }
}
