package com.marrowfen.tool;

import java.io.IOException;
import java.nio.channels.FileChannel;
import java.nio.file.FileAlreadyExistsException;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.util.ArrayDeque;
import java.util.Deque;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;

/**
 * The folder an archive unpacks into. Every write goes through here, so that no entry name and
 * no symbolic link already in the folder can send bytes anywhere outside it. Safe for several
 * threads: two that create the same folder both find it in place.
 */
final class SafeDestination {
    private final Path root;
    /** Folders below the root already known to be real folders, not links: saves a check per entry. */
    private final Set<Path> knownFolders = ConcurrentHashMap.newKeySet();

    private SafeDestination(Path root) {
        this.root = root;
    }

    /** Creates the folder and those above it as needed; the caller chose the path, so links above it are its business. */
    static SafeDestination create(String path) throws UnpackFailure {
        Path folder = Path.of(path).toAbsolutePath();
        try {
            Files.createDirectories(folder);
            return new SafeDestination(folder.toRealPath());
        } catch (IOException e) {
            throw new UnpackFailure("cannot create the destination folder \"" + folder + "\": " + IoMessages.reason(e), e);
        }
    }

    Path root() {
        return root;
    }

    /**
     * The path below the root that an archive entry name stands for. Refuses every name that could
     * land outside the root on this or another system: absolute names, drive letters, "..",
     * backslashes (a separator on Windows) and NUL characters. Empty and "." segments are dropped;
     * a file name left with none names the root itself and is refused.
     */
    Path resolve(String entryName) throws UnpackFailure {
        String refusal = refusalOf(entryName);
        if (refusal != null) {
            throw new UnpackFailure("entry \"" + entryName + "\" " + refusal);
        }
        Path path = root;
        for (String segment : entryName.split("/")) {
            if (!segment.isEmpty() && !segment.equals(".")) {
                path = path.resolve(segment);
            }
        }
        if (path.equals(root) && !entryName.endsWith("/")) {
            throw new UnpackFailure("entry \"" + entryName + "\" names no file");
        }
        return path;
    }

    private static String refusalOf(String name) {
        if (name.indexOf('\\') >= 0) {
            return "holds a backslash";
        }
        if (name.indexOf('\0') >= 0) {
            return "holds a NUL character";
        }
        if (name.startsWith("/")) {
            return "is an absolute path";
        }
        if (name.length() >= 2 && name.charAt(1) == ':' && Character.isLetter(name.charAt(0))) {
            return "starts with a drive letter";
        }
        for (String segment : name.split("/")) {
            if (segment.equals("..")) {
                return "leads out of the destination folder with \"..\"";
            }
        }
        return null;
    }

    /** Creates a folder below the root with every missing folder above it, refusing links on the way. */
    void makeFolder(Path folder) throws UnpackFailure {
        Deque<Path> missing = new ArrayDeque<Path>();
        for (Path p = folder; !p.equals(root) && !knownFolders.contains(p); p = p.getParent()) {
            missing.push(p);
        }
        while (!missing.isEmpty()) {
            Path p = missing.pop();
            try {
                Files.createDirectory(p);
            } catch (FileAlreadyExistsException e) {
                if (!Files.isDirectory(p, LinkOption.NOFOLLOW_LINKS)) {
                    throw new UnpackFailure(describeObstacle(p) + " where a folder is needed");
                }
            } catch (IOException e) {
                throw new UnpackFailure("cannot create the folder \"" + p + "\": " + IoMessages.reason(e), e);
            }
            knownFolders.add(p);
        }
    }

    /**
     * Opens a new, empty file for writing. An existing file is removed first rather than truncated,
     * so that a hard link in the destination never carries the new content to another place.
     */
    FileChannel createFile(Path file) throws UnpackFailure {
        makeFolder(file.getParent());
        try {
            try {
                return openNew(file);
            } catch (FileAlreadyExistsException e) {
                if (Files.isSymbolicLink(file) || Files.isDirectory(file, LinkOption.NOFOLLOW_LINKS)) {
                    throw new UnpackFailure(describeObstacle(file) + " where a file is to be written");
                }
                Files.delete(file);
                return openNew(file);
            }
        } catch (IOException e) {
            throw new UnpackFailure("cannot create the file \"" + file + "\": " + IoMessages.reason(e), e);
        }
    }

    private static FileChannel openNew(Path file) throws IOException {
        return FileChannel.open(file, StandardOpenOption.WRITE, StandardOpenOption.CREATE_NEW, LinkOption.NOFOLLOW_LINKS);
    }

    private String describeObstacle(Path p) {
        String kind = Files.isSymbolicLink(p) ? "a symbolic link" : Files.isDirectory(p) ? "a folder" : "a file";
        return "the destination holds " + kind + " at \"" + root.relativize(p) + "\"";
    }
}
