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
import java.util.function.UnaryOperator;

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
            throw new UnpackFailure(e, Message.CANNOT_CREATE_DESTINATION, folder, IoMessages.reason(e));
        }
    }

    Path root() {
        return root;
    }

    /** The path below the root that an archive entry name stands for, with its segments as they are. */
    Path resolve(String entryName) throws UnpackFailure {
        return resolve(entryName, UnaryOperator.identity());
    }

    /**
     * The path below the root that an archive entry name stands for, each segment written as
     * segmentName makes it. Refuses every name that could land outside the root on this or
     * another system: absolute names, drive letters, "..", backslashes (a separator on Windows)
     * and NUL characters. Empty and "." segments are dropped; a file name left with none names
     * the root itself and is refused.
     */
    Path resolve(String entryName, UnaryOperator<String> segmentName) throws UnpackFailure {
        Message refusal = refusalOf(entryName);
        if (refusal != null) {
            throw new UnpackFailure(refusal, entryName);
        }
        Path path = root;
        for (String segment : entryName.split("/")) {
            if (!segment.isEmpty() && !segment.equals(".")) {
                path = path.resolve(segmentName.apply(segment));
            }
        }
        if (path.equals(root) && !entryName.endsWith("/")) {
            throw new UnpackFailure(Message.ENTRY_NAMES_NO_FILE, entryName);
        }
        return path;
    }

    private static Message refusalOf(String name) {
        if (name.indexOf('\\') >= 0) {
            return Message.ENTRY_BACKSLASH;
        }
        if (name.indexOf('\0') >= 0) {
            return Message.ENTRY_NUL;
        }
        if (name.startsWith("/")) {
            return Message.ENTRY_ABSOLUTE;
        }
        if (name.length() >= 2 && name.charAt(1) == ':' && Character.isLetter(name.charAt(0))) {
            return Message.ENTRY_DRIVE_LETTER;
        }
        for (String segment : name.split("/")) {
            if (segment.equals("..")) {
                return Message.ENTRY_LEADS_OUT;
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
                    throw new UnpackFailure(Message.OBSTACLE_FOR_FOLDER, kindOf(p), root.relativize(p));
                }
            } catch (IOException e) {
                throw new UnpackFailure(e, Message.CANNOT_CREATE_FOLDER, p, IoMessages.reason(e));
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
                    throw new UnpackFailure(Message.OBSTACLE_FOR_FILE, kindOf(file), root.relativize(file));
                }
                Files.delete(file);
                return openNew(file);
            }
        } catch (IOException e) {
            throw new UnpackFailure(e, Message.CANNOT_CREATE_FILE, file, IoMessages.reason(e));
        }
    }

    /**
     * Refuses what stands where a file that is only indexed would have been written (a folder
     * another entry needed, say): the file could not have been written there either.
     */
    void checkNothingAt(Path file) throws UnpackFailure {
        if (Files.exists(file, LinkOption.NOFOLLOW_LINKS)) {
            throw new UnpackFailure(Message.OBSTACLE_FOR_FILE, kindOf(file), root.relativize(file));
        }
    }

    private static FileChannel openNew(Path file) throws IOException {
        return FileChannel.open(file, StandardOpenOption.WRITE, StandardOpenOption.CREATE_NEW, LinkOption.NOFOLLOW_LINKS);
    }

    private static String kindOf(Path p) {
        return (Files.isSymbolicLink(p) ? Message.KIND_LINK : Files.isDirectory(p) ? Message.KIND_FOLDER : Message.KIND_FILE).format();
    }
}
