package com.marrowfen.tool.host;

import java.io.File;
import java.io.IOException;
import java.net.MalformedURLException;
import java.net.URL;
import java.nio.ByteBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.jar.Attributes;
import java.util.jar.JarFile;
import java.util.jar.Manifest;

/**
 * Reads a request as the java launcher would read its command line, for the two forms the host
 * runs itself: {@code -classpath|-cp|--class-path PATH MainClass args...} and {@code -jar JAR args...}.
 */
final class JavaCommand {
    /** Manifest attributes that make java do more than load and start Main-Class, which the host cannot. */
    private static final List<String> LAUNCHER_ONLY_ATTRIBUTES = List.of("Launcher-Agent-Class", "Add-Opens", "Add-Exports");

    private JavaCommand() {
    }

    static Launch parse(Request request) throws CannotRun {
        String program = text(request.program());
        if (!isThisJava(program)) {
            throw new CannotRun("not the java that runs the host: " + program);
        }
        List<String> arguments = new ArrayList<>();
        for (byte[] argument : request.arguments()) {
            arguments.add(text(argument));
        }
        Map<String, String> environment = environment(request.environment());
        if (arguments.isEmpty()) {
            throw new CannotRun("no class path or jar");
        }
        String form = arguments.get(0);
        switch (form) {
            case "-classpath", "-cp", "--class-path" -> {
                if (arguments.size() < 3) {
                    throw new CannotRun(form + " without a class path and a main class");
                }
                String classPath = arguments.get(1);
                String mainClass = arguments.get(2).replace('/', '.');
                return new Launch(urls(classPath), classPath, mainClass, arguments.subList(3, arguments.size()), environment);
            }
            case "-jar" -> {
                if (arguments.size() < 2) {
                    throw new CannotRun("-jar without a jar");
                }
                String jar = arguments.get(1);
                return new Launch(List.of(url(jar)), jar, mainClassOf(jar), arguments.subList(2, arguments.size()), environment);
            }
            default -> throw new CannotRun("not a -classpath or -jar command: " + form);
        }
    }

    /** Another JDK could behave differently, so only steps for this very java run here. */
    private static boolean isThisJava(String program) {
        try {
            Path path = Path.of(program);
            Path name = path.getFileName();
            return name != null && name.toString().equals("java")
                    && Files.isSameFile(path, Path.of(System.getProperty("java.home"), "bin", "java"));
        } catch (IOException | InvalidPathException e) {
            return false;
        }
    }

    private static Map<String, String> environment(List<byte[]> entries) throws CannotRun {
        Map<String, String> environment = new HashMap<>();
        for (byte[] bytes : entries) {
            String entry = text(bytes);
            int equals = entry.indexOf('=');
            if (equals <= 0) {
                throw new CannotRun("an environment entry is not NAME=value");
            }
            environment.put(entry.substring(0, equals), entry.substring(equals + 1));
        }
        return environment;
    }

    /** As the application class loader reads java.class.path: an empty entry is the current folder. */
    private static List<URL> urls(String classPath) throws CannotRun {
        List<URL> urls = new ArrayList<>();
        for (String entry : classPath.split(File.pathSeparator, -1)) {
            if (entry.equals("*") || entry.endsWith(File.separator + "*")) {
                throw new CannotRun("a class path wildcard, which only the java launcher expands");
            }
            urls.add(url(entry.isEmpty() ? "." : entry));
        }
        return urls;
    }

    private static URL url(String path) throws CannotRun {
        try {
            return Path.of(path).toAbsolutePath().toUri().toURL();
        } catch (InvalidPathException | MalformedURLException e) {
            throw new CannotRun("an unusable class path entry: " + path);
        }
    }

    private static String mainClassOf(String jar) throws CannotRun {
        Manifest manifest;
        try (JarFile file = new JarFile(jar)) {
            manifest = file.getManifest();
        } catch (IOException | SecurityException e) {
            throw new CannotRun("cannot read the jar " + jar + ": " + e.getMessage());
        }
        Attributes attributes = manifest == null ? new Attributes() : manifest.getMainAttributes();
        for (String attribute : LAUNCHER_ONLY_ATTRIBUTES) {
            if (attributes.getValue(attribute) != null) {
                throw new CannotRun("the jar's manifest has " + attribute);
            }
        }
        String mainClass = attributes.getValue(Attributes.Name.MAIN_CLASS);
        if (mainClass == null || mainClass.isBlank()) {
            throw new CannotRun("no Main-Class in the jar's manifest");
        }
        return mainClass.trim();
    }

    /** Strict UTF-8: a replacement character in a path or value would quietly name something else. */
    private static String text(byte[] bytes) throws CannotRun {
        try {
            return StandardCharsets.UTF_8.newDecoder().decode(ByteBuffer.wrap(bytes)).toString();
        } catch (CharacterCodingException e) {
            throw new CannotRun("a request item is not UTF-8");
        }
    }
}
